/*
 * Holds the archive's entries in a vector and finds them through a map from a normalized name to a
 * position. The constructor fills both, then follows the package's relationship to the main part
 * and indexes the content types. root() parses a part when it is first asked for, and callers edit
 * the tree in place through nodes. save() writes a tree back only if it was changed. Positions in
 * the vector must stay valid, so a removed part is marked and not erased.
 */
#include "doc/wordml/package.h"

#include <QByteArray>
#include <QDir>

#include "base/error.h"
#include "base/regex.h"

namespace velmora::wordml {
namespace {

constexpr char CONTENT_TYPES[] = "[Content_Types].xml";
constexpr char USUAL_MAIN_PART[] = "word/document.xml";

const Regex RE_NUMBERED_ID{UR"(rId(\d{1,18}))"};
// word/_rels/document.xml.rels
const Regex RE_RELATIONSHIPS_PART{UR"((?i)(.*?)_rels/([^/]*)\.rels)"};

// Spellings of one part's name share a key.
std::string key_of(std::string_view part) {
  // /Word/Document.XML, word\document.xml and word/document%2Exml all give word/document.xml.
  // Decoding comes before the replacement, so that an escaped backslash becomes a slash too.
  if (part.starts_with('/')) part.remove_prefix(1);
  const QByteArray name(part.data(), std::ssize(part));
  return QByteArray::fromPercentEncoding(name).replace('\\', '/').toLower().toStdString();
}

// word/document.xml gives word/_rels/document.xml.rels, and "" gives _rels/.rels, the
// relationships of the package itself.
std::string relationships_part(std::string_view source) {
  const std::string folder = folder_of(source);
  return folder + "_rels/" + std::string(source.substr(folder.size())) + ".rels";
}

// From word/document.xml, ../customXml/item1.xml becomes /word/../customXml/item1.xml and then
// customXml/item1.xml. The slash in front roots the path for cleaning and is cut off afterwards.
std::string resolve(std::string_view source, const std::string& target) {
  const std::string path = target.starts_with('/') ? target : "/" + folder_of(source) + target;
  return QDir::cleanPath(QString::fromStdString(path)).mid(1).toStdString();
}

// Ids rId7, rId12 and x1 give rId13. The pattern admits at most 18 digits, so neither the number
// nor its successor overflows.
std::string next_r_id(Node relationships) {
  std::int64_t highest = 0;
  for (const Node relationship : relationships.children()) {
    const Text id = relationship.attribute("Id").text();
    if (const Match numbered = RE_NUMBERED_ID.full_match(id)) {
      highest = std::max(highest, parse_integer(numbered.text(1)).value_or(0));
    }
  }
  return "rId" + std::to_string(highest + 1);
}

}  // namespace

std::string folder_of(std::string_view part) {
  // Without a slash rfind() gives npos, and adding 1 wraps to 0, so a part at the top has the
  // folder "".
  return std::string(part.substr(0, part.rfind('/') + 1));
}

Package::Package(std::string_view bytes) {
  for (ZipEntry& entry : read_zip(bytes)) {
    // Two readers could take different ones for the part.
    if (!index_.emplace(key_of(entry.name), parts_.size()).second) {
      throw InputError("Word 文档已损坏：其中有重名的部件。");
    }
    parts_.push_back({std::move(entry)});
  }
  main_part_ = related_part("", "officeDocument").value_or(USUAL_MAIN_PART);
  const Node document = root(main_part_);
  if (!document) throw InputError("无效的 docx：缺少 word/document.xml");
  if (document.ns() != Ns::W) throw InputError("文件的内容不是 Word 文档。");
  // The relationship may spell the name differently from the archive. The archive's spelling is
  // taken because parts() and is_xml() compare names with == and not by key.
  main_part_ = find(main_part_)->name;
  index_content_types();
}

// Null for a missing or removed part. The pointer lasts until put() adds a part, which may move
// the vector's elements.
Package::Part* Package::find(std::string_view part) {
  const auto found = index_.find(key_of(part));
  return found == index_.end() ? nullptr : &parts_[found->second];
}

bool Package::has(std::string_view part) const {
  return index_.contains(key_of(part));
}

std::vector<std::string> Package::parts() const {
  std::vector<std::string> names{main_part_};
  for (const Part& part : parts_) {
    if (!part.removed && part.name != main_part_ && !part.name.ends_with('/')) names.push_back(part.name);
  }
  return names;
}

Node Package::root(std::string_view part) {
  Part* found = find(part);
  if (!found || found->bytes.empty()) return {};
  if (!found->xml) {
    // Counting the characters that open tags and assign attributes is cheap and comes before
    // parsing, so a huge file is refused before its tree takes up memory. The sum runs over all
    // parts parsed so far.
    nodes_ += std::ranges::count_if(found->bytes, [](char c) { return c == '<' || c == '='; });
    if (nodes_ > MAX_XML_NODES) throw InputError("Word 文档的内容过多，无法处理。");
    found->xml = std::make_unique<XmlDocument>(found->bytes);
  }
  return found->xml->root();
}

void Package::index_content_types() {
  for (const Node entry : root(CONTENT_TYPES).children()) {
    const Node part = entry.attribute("PartName");
    // An override for /word/document.xml is filed under word/document.xml, and a default for the
    // extension png under .png.
    content_types_.emplace(key_of(part ? part.value() : "." + entry.attribute("Extension").value()), entry);
  }
}

std::string Package::content_type(std::string_view part) const {
  const std::string key = key_of(part);
  auto entry = content_types_.find(key);
  // A part's own entry wins over the default for its extension.
  if (entry == content_types_.end()) entry = content_types_.find("." + key.substr(key.rfind('.') + 1));
  return entry == content_types_.end() ? "" : entry->second.attribute("ContentType").value();
}

bool Package::is_xml(std::string_view part) const {
  const std::string key = key_of(part);
  if (part == main_part_ || key.ends_with(".xml") || key.ends_with(".rels")) return true;
  const std::string type = content_type(part);
  // An SVG picture has the type image/svg+xml, which ends in xml but is not markup of the
  // document.
  return type.ends_with("xml") && !type.starts_with("image/");
}

std::vector<Node> Package::roots() {
  std::vector<Node> found;
  for (const std::string& part : parts()) {
    if (const Node top = is_xml(part) ? root(part) : Node()) found.push_back(top);
  }
  return found;
}

void Package::remove_xml_comments() {
  for (const std::string& part : parts()) {
    if (is_xml(part) && root(part)) find(part)->xml->remove_comments();
  }
}

std::vector<Relationship> Package::relationships(std::string_view source) {
  std::vector<Relationship> found;
  for (const Node element : root(relationships_part(source)).children()) {
    const std::string type = element.attribute("Type").value();
    const bool external = element.attribute("TargetMode").value() == "External";
    // The strict and the transitional type differ in their beginning and share the last word, so
    // cutting at the last slash makes them equal.
    found.push_back({element, type.substr(type.rfind('/') + 1),
                     external ? "" : resolve(source, element.attribute("Target").value())});
  }
  return found;
}

std::optional<std::string> Package::related_part(std::string_view source, std::string_view kind) {
  for (const Relationship& relationship : relationships(source)) {
    if (relationship.kind == kind && !relationship.part.empty()) return relationship.part;
  }
  return std::nullopt;
}

void Package::add_relationship(std::string_view source, std::string_view kind, std::string_view target) {
  const std::string part = relationships_part(source);
  if (!root(part)) {
    put(part, std::string("<Relationships xmlns=\"") + NS_REL + "\"/>");
    if (content_type(part).empty()) {
      declare_content_type(part, "application/vnd.openxmlformats-package.relationships+xml");
    }
  }
  const std::string family = is_strict()
                                 ? "http://purl.oclc.org/ooxml/officeDocument/relationships/"
                                 : "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
  const std::string id = next_r_id(root(part));
  const Node added = root(part).append("Relationship");
  added.set_attribute("Id", id);
  added.set_attribute("Type", family + std::string(kind));
  added.set_attribute("Target", target);
}

void Package::put(std::string_view part, std::string bytes) {
  // The new key gets the position that push_back() fills next. If the key exists, emplace()
  // changes nothing and the old slot is reused.
  if (index_.emplace(key_of(part), parts_.size()).second) parts_.push_back({{std::string(part)}});
  Part& stored = *find(part);
  stored.bytes = std::move(bytes);
  // The old tree must go, or root() would return it and save() could write it over the new bytes.
  stored.xml.reset();
}

void Package::declare_content_type(std::string_view part, std::string_view type) {
  // A default for the extension does not count here, so a part that has just that still gets an
  // override of its own.
  if (content_types_.contains(key_of(part))) return;
  const Node added = root(CONTENT_TYPES).append("Override");
  if (!added) throw InputError("无效的 docx：缺少 [Content_Types].xml");
  content_types_.emplace(key_of(part), added);
  added.set_attribute("PartName", "/" + std::string(part));
  added.set_attribute("ContentType", type);
}

void Package::remove(std::string_view part) {
  const std::string key = key_of(part);
  // The part's own relationships describe nothing once it is gone, so their part goes with it.
  for (const std::string& name : {key, relationships_part(key)}) {
    if (Part* found = find(name)) found->removed = true;
    index_.erase(key_of(name));
    if (const auto entry = content_types_.extract(key_of(name))) entry.mapped().remove();
  }
  // Relationships to the part may start anywhere, so each .rels part is searched. Its name gives
  // the source against which targets resolve: word/_rels/document.xml.rels gives
  // word/document.xml. External ones have an empty part and never match.
  for (const std::string& other : parts()) {
    const Text name = from_utf8(other);
    const Match source = RE_RELATIONSHIPS_PART.full_match(name);
    if (!source) continue;
    for (const Relationship& relationship : relationships(to_utf8(concat(source.text(1), source.text(2))))) {
      if (key_of(relationship.part) == key) relationship.element.remove();
    }
  }
}

std::string Package::save() const {
  ZipEntries entries;
  for (const Part& part : parts_) {
    if (part.removed) continue;
    entries.push_back({part.name, part.xml && part.xml->changed() ? part.xml->serialize() : part.bytes});
  }
  return write_zip(entries);
}

}  // namespace velmora::wordml
