/*
 * Parses XML with libxml2 under limits of its own and hands it out as light nodes that read and
 * change the tree in place. While parsing, the callbacks reach the document's State through the
 * parser and note a refusal there, which the constructor turns into an InputError. Afterwards the
 * tree points to the same State, so a node can mark the document as changed or hand over what it
 * removes. Removed nodes are kept until the document goes, which keeps handles to them valid.
 */
#include "doc/wordml/xml.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <mutex>
#include <utility>

#include "base/error.h"
#include "base/handle.h"

namespace velmora::wordml {

struct XmlDocument::State {
  Handle<xmlDoc, xmlFreeDoc> document;
  // Members are destroyed in reverse order, so this one has to stand below `document`.
  std::vector<Handle<xmlNode, xmlFreeNode>> removed;  // freed before the document, whose names they share
  bool changed = false;
  bool has_comments = false;
  const char* refusal = nullptr;
};

namespace {

constexpr char MALFORMED[] = "Word 文档已损坏：其中的 XML 内容格式有误。";
constexpr char HAS_DOCTYPE[] = "Word 文档含有 DOCTYPE 声明（可能引用外部实体），为安全起见不予处理。";
constexpr char TOO_INTRICATE[] = "Word 文档的结构嵌套过深或过于复杂，无法处理。";

std::string_view view(const xmlChar* text) {
  return text ? reinterpret_cast<const char*>(text) : "";
}

const xmlChar* xml_chars(const char* text) {
  return reinterpret_cast<const xmlChar*>(text);
}

// The tree's _private leads back to its State. A node keeps its `doc` when it is unlinked, so this
// also works for one just taken out.
XmlDocument::State& changing(const xmlNode* node) {
  auto& state = *static_cast<XmlDocument::State*>(node->doc->_private);
  state.changed = true;
  return state;
}

bool is_text(const xmlNode* node) {
  return node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE;
}

Node element_from(xmlNode* node) {
  while (node && node->type != XML_ELEMENT_NODE) node = node->next;
  return Node(node);
}

// The library lays out an attribute's first members like a node's.
Node node_of(xmlAttr* attribute) {
  return Node(reinterpret_cast<xmlNode*>(attribute));
}

std::string carriable(TextView text) {
  Text kept(text);
  std::erase_if(
      kept, [](char32_t c) { return (c < 0x20 && !is_one_of(c, U"\t\n\r")) || c == 0xFFFE || c == 0xFFFF; });
  return to_utf8(kept);
}

// The parser takes quadratic time over the attributes of one element, before any callback could stop it.
bool has_overlong_tag(std::string_view bytes) {
  // A quote after an equals sign counts as an attribute, and each opening angle bracket starts
  // anew. The same signs in plain text count too, so the number can be too high; the 1001st ends
  // the scan.
  int attributes = 0;
  bool after_equals = false;
  for (const char c : bytes) {
    if (c == '<') attributes = 0;
    if (after_equals && (c == '"' || c == '\'') && ++attributes > MAX_ATTRIBUTES_OF_ELEMENT) return true;
    // Bytes up to the space leave the flag alone, so a = "1" counts, and so does UTF-16, where
    // zero bytes stand between the signs.
    if (static_cast<unsigned char>(c) > ' ') after_equals = c == '=';
  }
  return false;
}

XmlDocument::State& state_of(void* context) {
  return *static_cast<XmlDocument::State*>(static_cast<xmlParserCtxt*>(context)->_private);
}

void refuse(void* context, const char* reason) {
  state_of(context).refusal = reason;
  xmlStopParser(static_cast<xmlParserCtxt*>(context));
}

void guard(xmlSAXHandler& handler) {
  // The parser's own messages quote the document.
  handler.serror = [](void*, auto) {};
  handler.internalSubset = [](void* context, auto...) { refuse(context, HAS_DOCTYPE); };
  // The comment still enters the tree through the library's handler; the flag spares
  // remove_comments a pass where there is none.
  handler.comment = [](void* context, const xmlChar* text) {
    state_of(context).has_comments = true;
    xmlSAX2Comment(context, text);
  };
  handler.startElementNs = [](void* context, auto... element) {
    // nodeNr is the number of elements now open, so 250 may be nested and the next is refused.
    // This also bounds the recursion of walk, collect_subtree and remove_comments_from over a
    // parsed tree.
    if (static_cast<xmlParserCtxt*>(context)->nodeNr >= MAX_XML_DEPTH) return refuse(context, TOO_INTRICATE);
    xmlSAX2StartElementNs(context, element...);
  };
}

void remove_comments_from(xmlNode* node) {
  while (node) {
    xmlNode* next = node->next;
    if (node->type == XML_COMMENT_NODE) Node(node).remove();
    if (node->type == XML_ELEMENT_NODE) remove_comments_from(node->children);
    node = next;
  }
}

void collect_subtree(Node element, std::vector<Node>& elements) {
  elements.push_back(element);
  for (Node child = element.first_child(); child; child = child.next_sibling()) {
    collect_subtree(child, elements);
  }
}

// An attribute cannot use a default namespace, so this one has a prefix.
xmlNs* prefixed_namespace(xmlNode* element, const std::string& uri, std::string prefix) {
  xmlNs* bound = xmlSearchNsByHref(element->doc, element, xml_chars(uri.c_str()));
  if (bound && bound->prefix) return bound;
  // The first search may have met a default namespace although a prefixed one exists. If w14
  // stands for another URI here, w14x is tried, and so on until a prefix is free up to the root,
  // where it is then declared for the whole tree.
  while ((bound = xmlSearchNs(element->doc, element, xml_chars(prefix.c_str())))) {
    if (view(bound->href) == uri) return bound;
    prefix += 'x';
  }
  return xmlNewNs(xmlDocGetRootElement(element->doc), xml_chars(uri.c_str()), xml_chars(prefix.c_str()));
}

}  // namespace

bool Node::is_attribute() const {
  return node_ && node_->type == XML_ATTRIBUTE_NODE;
}

std::string_view Node::name() const {
  return node_ ? view(node_->name) : "";
}

std::string_view Node::uri() const {
  return node_ && node_->ns ? view(node_->ns->href) : "";
}

Ns Node::ns() const {
  if (!node_ || !node_->ns) return Ns::None;
  // Every node is asked, so a declaration remembers its vocabulary as an address in this array.
  static char marks[static_cast<int>(Ns::Foreign) + 1];
  // The distance of the address from the start of `marks` is the enum's value, so Foreign has to
  // be the highest. A declaration must keep its URI once it has been asked.
  void*& mark = node_->ns->_private;
  if (!mark) mark = marks + static_cast<int>(vocabulary_of(uri()));
  return static_cast<Ns>(static_cast<char*>(mark) - marks);
}

Node Node::parent() const {
  // The root's parent is the document, which is no element, so climbing ends there with a false
  // node.
  return node_ && node_->parent && node_->parent->type == XML_ELEMENT_NODE ? Node(node_->parent) : Node();
}

Node Node::ancestor(Ns vocabulary, std::string_view local) const {
  Node above = parent();
  while (above && !above.is(vocabulary, local)) above = above.parent();
  return above;
}

Node Node::first_child() const {
  return element_from(node_ ? node_->children : nullptr);
}

Node Node::next_sibling() const {
  return element_from(node_ ? node_->next : nullptr);
}

Node Node::child(Ns vocabulary, std::string_view local) const {
  Node found = first_child();
  while (found && !found.is(vocabulary, local)) found = found.next_sibling();
  return found;
}

std::vector<Node> Node::children() const {
  std::vector<Node> elements;
  for (Node next = first_child(); next; next = next.next_sibling()) elements.push_back(next);
  return elements;
}

std::vector<Node> Node::children(Ns vocabulary, std::string_view local) const {
  std::vector<Node> elements = children();
  std::erase_if(elements, [&](Node element) { return !element.is(vocabulary, local); });
  return elements;
}

std::vector<Node> Node::subtree() const {
  std::vector<Node> elements;
  if (node_) collect_subtree(*this, elements);
  return elements;
}

void Node::walk(const std::function<void(Node)>& visit) const {
  if (!node_) return;
  // A removed element is merely unlinked, so its attributes and children are still visited. The
  // next node is fetched before each visit, so a visitor that removed a later sibling could break
  // the chain.
  visit(*this);
  for (xmlAttr* next = node_->properties; next;) visit(node_of(std::exchange(next, next->next)));
  for (Node next = first_child(); next;) std::exchange(next, next.next_sibling()).walk(visit);
}

Node Node::attribute(Ns vocabulary, std::string_view local) const {
  // An attribute shares a node's layout just as far as `ns`, so its `properties` must not be read.
  for (xmlAttr* next = node_ && !is_attribute() ? node_->properties : nullptr; next; next = next->next) {
    if (node_of(next).is(vocabulary, local)) return node_of(next);
  }
  return {};
}

std::string Node::value() const {
  std::string text;
  for (const xmlNode* next = node_ ? node_->children : nullptr; next; next = next->next) {
    if (is_text(next)) text += view(next->content);
  }
  return text;
}

void Node::set_text(TextView text) const {
  const std::string content = carriable(text);
  // Equal text returns early and does not mark the document as changed.
  if (!node_ || content == value()) return;
  changing(node_);
  for (xmlNode* next = node_->children; next;) {
    xmlNode* old = std::exchange(next, next->next);
    if (is_text(old)) Node(old).remove();
  }
  // The new text goes behind the child elements that are kept. The library takes it as it is and
  // escapes it on writing.
  if (!content.empty()) xmlAddChild(node_, xmlNewDocText(node_->doc, xml_chars(content.c_str())));
}

void Node::set_attribute(const char* local, std::string_view value) const {
  set_attribute("", "", local, value);
}

void Node::set_attribute(std::string_view uri, const char* prefix, const char* local,
                         std::string_view value) const {
  if (!node_) return;
  changing(node_);
  xmlNs* bound = uri.empty() ? nullptr : prefixed_namespace(node_, std::string(uri), prefix);
  xmlSetNsProp(node_, bound, xml_chars(local), xml_chars(carriable(from_utf8(value)).c_str()));
}

void Node::rename(const char* local) const {
  if (!node_) return;
  changing(node_);
  xmlNodeSetName(node_, xml_chars(local));
}

void Node::remove() const {
  // The raw parent is asked, so comments beside the root can go too, and a second removal does
  // nothing. The list owns the node from here on, so it must not be adopted back into the tree,
  // which would free it as well.
  if (!node_ || !node_->parent) return;
  xmlUnlinkNode(node_);
  changing(node_).removed.emplace_back(node_);
}

xmlNode* Node::new_element(const char* local) const {
  changing(node_);
  return xmlNewDocNode(node_->doc, node_->ns, xml_chars(local), nullptr);
}

Node Node::append(const char* local) const {
  return Node(node_ ? xmlAddChild(node_, new_element(local)) : nullptr);
}

Node Node::insert_before(const char* local) const {
  if (!parent()) return {};
  xmlNode* added = xmlAddPrevSibling(node_, new_element(local));
  // A declaration on this element does not reach its neighbour.
  if (node_->nsDef) xmlReconciliateNs(node_->doc, added);
  return Node(added);
}

Node Node::insert_after(const char* local) const {
  const Node added = insert_before(local);
  if (added) xmlAddNextSibling(node_, added.node_);
  return added;
}

void Node::append_copy(Node other) const {
  xmlNode* copy = nullptr;
  if (!node_ || !other) return;
  xmlDOMWrapCloneNode(nullptr, node_->doc, other.node_, &copy, node_->doc, node_, 1, 0);
  // The clone is deep and not yet linked. If cloning failed, `copy` is null and adopt does
  // nothing.
  adopt(Node(copy));
}

void Node::adopt(Node other) const {
  if (!node_ || !other) return;
  changing(node_);
  xmlUnlinkNode(other.node_);
  xmlAddChild(node_, other.node_);
  // The element may rely on declarations of its old ancestors; matching ones are found or made
  // here.
  xmlDOMWrapReconcileNamespaces(nullptr, other.node_, 0);
}

XmlDocument::XmlDocument(std::string_view bytes) : state_(std::make_unique<State>()) {
  static std::once_flag initialized;
  std::call_once(initialized, xmlInitParser);
  if (has_overlong_tag(bytes)) throw InputError(TOO_INTRICATE);

  const Handle<xmlParserCtxt, xmlFreeParserCtxt> parser(xmlNewParserCtxt());
  if (!parser) throw std::bad_alloc();
  // Set before the parse, as the callbacks reach the State through it.
  parser->_private = state_.get();
  guard(*parser->sax);
  state_->document.reset(xmlCtxtReadMemory(parser.get(), bytes.data(), static_cast<int>(bytes.size()),
                                           nullptr, nullptr,
                                           XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
  // Tested first, since a stopped parse would otherwise pass for a damaged file.
  if (state_->refusal) throw InputError(state_->refusal);
  // A text node past the parser's limit ends the parse early, and yet leaves a tree.
  if (!state_->document || !root() || parser->errNo == XML_ERR_NO_MEMORY) throw InputError(MALFORMED);
  // Nodes can be changed from here on, as `changing` goes through this pointer.
  state_->document->_private = state_.get();
}

XmlDocument::~XmlDocument() = default;

Node XmlDocument::root() const {
  return Node(xmlDocGetRootElement(state_->document.get()));
}

bool XmlDocument::changed() const {
  return state_->changed;
}

void XmlDocument::remove_comments() {
  if (state_->has_comments) remove_comments_from(state_->document->children);
}

std::string XmlDocument::serialize() const {
  xmlChar* bytes = nullptr;
  int size = 0;
  state_->document->standalone = 1;
  xmlDocDumpMemoryEnc(state_->document.get(), &bytes, &size, "UTF-8");
  // The buffer is the library's, so it is freed with xmlFree, also when building the string
  // throws.
  const std::unique_ptr<xmlChar, xmlFreeFunc> owner(bytes, xmlFree);
  if (!bytes) throw std::bad_alloc();
  return {reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size)};
}

}  // namespace velmora::wordml
