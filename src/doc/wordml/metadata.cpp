/*
 * Clears a package in an order that matters. Whole parts go first, so that the later steps do not
 * visit them, and XML comments follow. One walk over the remaining roots then cleans the markup
 * and collects the instructions of all fields. Only after that are the properties judged, because
 * a field in any part, a header for instance, may show one of them.
 */
#include "doc/wordml/metadata.h"

#include "base/regex.h"
#include "doc/wordml/text_map.h"

namespace velmora::wordml {
namespace {

const Regex RE_DISCARDED_PART{UR"((?i)docProps/thumbnail\.|_xmlsignatures/)"};
// /ns1:coreProperties[1]/ns0:title[1]
const Regex RE_PROPERTY_PATH{UR"(/(?:\w+:)?(?:core)?Properties\b)"};
// C:\Users\zhangsan\Desktop\ of a picture's or a link's path.
const Regex RE_PRIVATE_FOLDER{
    UR"((?i)^(?:file:/*)?(?:[a-z]:)?[\\/](?:Users|home|Documents and Settings)[\\/].*[\\/])"};

// A descriptive property, and the word by which a field asks for it.
constexpr std::pair<std::string_view, TextView> DESCRIPTIONS[] = {
    {"title", U"title"},          {"subject", U"subject"},   {"keywords", U"keywords"},
    {"description", U"comments"}, {"category", U"category"},
};

// Previews of Word wrote the list under another namespace.
bool lists_people(Node root) {
  return root.is(Ns::W15, "people") || root.is(Ns::Standard, "people");
}

void remove_revealing_parts(Package& package) {
  if (const auto thumbnail = package.related_part("", "thumbnail")) package.remove(*thumbnail);
  // parts() returns a copy of the names, so a part can be removed within the loop.
  for (const std::string& part : package.parts()) {
    const Node root = package.is_xml(part) ? package.root(part) : Node();
    if (RE_DISCARDED_PART.matches_start(from_utf8(part)) || lists_people(root)) package.remove(part);
    if (!root.is(Ns::W, "settings")) continue;
    for (const Node setting : root.children()) {
      if (setting.is(Ns::W, {"attachedTemplate", "mailMerge"})) setting.remove();
    }
    // The settings just removed point to these relationships by id, and the relationships hold the
    // actual paths, so both have to go.
    for (const Relationship& source : package.relationships(part)) {
      if (is_among(source.kind, {"attachedTemplate", "mailMergeSource", "mailMergeHeaderSource"})) {
        source.element.remove();
      }
    }
  }
}

// Word fills such a control from the property on opening, and would empty it once that is cleared.
bool is_bound_to_property(Node binding) {
  // A path into CoverPageProperties does not match, so a control bound to that store keeps its
  // binding here.
  return RE_PROPERTY_PATH.matches_start(binding.attribute(Ns::W, "xpath").text());
}

// One instance must serve the whole package: an author then has the same number in the text, the
// comments and the notes, and the instructions are complete when the walk ends.
class MarkupCleaner {
public:
  void clean(Node node) {
    if (node.is_attribute()) {
      clean_attribute(node);
    } else if (node.is(Ns::W, "instrText")) {
      // Word may split an instruction over several runs. The pieces are joined without a
      // separator, so that "TIT" and "LE" still give the word "title".
      instructions_ += node.text();
    } else if (node.is(Ns::W, "fldData") || (node.name() == "dataBinding" && is_bound_to_property(node))) {
      node.remove();
    }
  }

  // The instructions of all fields that were met, in lower case.
  Text instructions() const { return to_lower(instructions_); }

private:
  void clean_attribute(Node attribute) {
    const std::string_view name = attribute.name();
    if (name == "author" && attribute.ns() != Ns::None && attribute.ns() != Ns::Foreign) {
      // The number is used only if the name is new. Authors met in the order A, B, A become 1, 2
      // and 1.
      const auto number = authors_.emplace(attribute.value(), std::ssize(authors_) + 1).first->second;
      attribute.set_text(U"作者" + integer_text(number));
    } else if (name == "instr") {
      instructions_ += attribute.text();
    } else if (attribute.is(Ns::W, {"initials", "ed"}) || is_among(name, {"gfxdata", "equationxml"})) {
      attribute.remove();
    } else if (is_among(name, {"userId", "userName", "userProvider"})) {
      attribute.set_text(U"");
    } else if (is_among(name, {"descr", "alt", "title", "href", "Target"})) {
      const Text path = read_node(attribute);
      // The match is greedy up to the last separator, so C:\Users\zhangsan\Desktop\a.png becomes
      // a.png. Other paths stay whole.
      if (const Match folder = RE_PRIVATE_FOLDER.match(path))
        write_node(attribute, slice_from(path, folder.end()));
    }
  }

  std::map<std::string, std::int64_t> authors_;
  Text instructions_;
};

// The test looks for the name anywhere in the joined instructions, in lower case on both sides. A
// short name that happens to be part of another word is therefore kept rather than removed.
bool is_revealing(Node property, TextView instructions) {
  if (property.name() == "property")
    return !contains(instructions, to_lower(property.attribute("name").text()));
  for (const auto& [name, field] : DESCRIPTIONS) {
    if (property.name() == name) return !contains(instructions, field);
  }
  // What is in neither list, such as a date or a page count, stays.
  return is_among(property.name(),
                  {"creator", "lastModifiedBy", "identifier", "contentStatus", "Company", "Manager",
                   "Template", "HyperlinkBase", "HLinks", "HeadingPairs", "TitlesOfParts", "DigSig"});
}

}  // namespace

void clear_metadata(Package& package) {
  remove_revealing_parts(package);
  package.remove_xml_comments();
  const std::vector<Node> roots = package.roots();
  MarkupCleaner cleaner;
  for (const Node root : roots) root.walk([&](Node node) { cleaner.clean(node); });
  const Text instructions = cleaner.instructions();
  for (const Node root : roots) {
    if (!root.is(Ns::Standard, {"coreProperties", "Properties"})) continue;
    for (const Node property : root.children()) {
      if (is_revealing(property, instructions)) property.remove();
    }
  }
}

}  // namespace velmora::wordml
