/*
 * Sorts the values that lie outside the running text by how they may hold a user's words, and
 * replaces masked originals in them. read_side_text() walks each part and gives each value that is
 * not blank a Use. add_side_text() then offers the free text among them to a TextMap,
 * scrub_side_text() writes the replacements, and side_text_leaks() searches once more. The
 * searches for originals go through find_originals(), where the Use decides which finds count and
 * whether a placeholder keeps its brackets.
 */
#include "doc/wordml/side_text.h"

namespace velmora::wordml {
namespace {

// An empty name stands for any, and the first row that fits holds. All other attributes are settings.
struct AttributeUse {
  std::string_view element;
  std::string_view attribute;
  Use use;
};

// Order matters, and only local names are compared. A `style` attribute on a `listItem` is
// Structure, because the row for `style` stands above the one that makes all of `listItem` Prose.
constexpr AttributeUse ATTRIBUTE_USES[] = {
    // Fonts are named after firms and places: 方正小标宋, 华文楷体.
    {"rFonts", "", Use::Structure},
    {"font", "", Use::Structure},
    {"altName", "", Use::Structure},
    {"mathFont", "", Use::Structure},
    {"", "font", Use::Structure},
    {"", "typeface", Use::Structure},
    {"", "style", Use::Structure},
    {"cnfStyle", "", Use::Structure},
    {"panose1", "", Use::Structure},
    {"Override", "", Use::Structure},

    {"", "descr", Use::Prose},
    {"", "alt", Use::Prose},
    {"", "title", Use::Prose},
    {"", "tooltip", Use::Prose},
    {"", "href", Use::Prose},
    {"", "althref", Use::Prose},
    {"", "src", Use::Prose},
    {"", "invalidUrl", Use::Prose},
    {"", "lastValue", Use::Prose},
    {"", "suggestedsigner", Use::Prose},
    {"", "suggestedsigner2", Use::Prose},
    {"", "suggestedsigneremail", Use::Prose},
    {"", "signinginstructions", Use::Prose},
    {"textpath", "string", Use::Prose},
    {"tblCaption", "val", Use::Prose},
    {"tblDescription", "val", Use::Prose},
    {"description", "val", Use::Prose},
    {"listItem", "", Use::Prose},
    {"listEntry", "val", Use::Prose},
    {"helpText", "val", Use::Prose},
    {"statusText", "val", Use::Prose},

    {"docVar", "val", Use::Data},
    {"attr", "val", Use::Data},
    {"alias", "val", Use::Data},
    {"ocxPr", "value", Use::Data},
    {"property", "value", Use::Data},

    {"bookmarkStart", "name", Use::Name},
    {"hyperlink", "anchor", Use::Name},
    {"hyperlink", "docLocation", Use::Name},
    {"docVar", "name", Use::Name},
    {"property", "name", Use::Name},
    {"docPr", "name", Use::Name},
    {"cNvPr", "name", Use::Name},
    {"theme", "name", Use::Name},
    {"tag", "val", Use::Name},
};

// Words, or a bare mobile or identity number. Any other stored value is taken for a program's key.
const Regex RE_TELLING_DATA{UR"([\p{Han}@]|^\s*(?:1[3-9]\d{9}|\d{6}(?:19|20)\d{9}[\dXx])\s*$)"};

// Kept short, so that the number of 电话13812345678 is not taken for a placeholder's.
const Regex RE_PLACEHOLDER_NUMBER{UR"([0-9]{1,4})"};
// 14 characters, which is how far bare_placeholders() looks back from a number.
constexpr Offset LONGEST_TAG_WORD = length(U"DRIVER_LICENSE");

// No measure, revision number or colour is as long.
constexpr int DIGITS_OF_AN_IDENTIFIER = 11;
// Shorter dates and amounts turn up in stored values by chance.
constexpr Offset SHORTEST_STORED_VALUE = 4;

// An attribute without a namespace is judged by its element, while an element without one is
// foreign itself, so the recursion goes up one step at most.
bool is_foreign(Node node) {
  return node.ns() == Ns::Foreign ||
         (node.ns() == Ns::None && (!node.is_attribute() || is_foreign(node.parent())));
}

Use use_of_val(Node element) {
  const Node above = element.parent();
  if (element.name() == "default" && above.name() == "textInput") return Use::Prose;
  const bool named_by_user = above.name() == "ffData" || above.attribute(Ns::W, "customStyle");
  return named_by_user && is_among(element.name(), {"name", "aliases"}) ? Use::Name : Use::Setting;
}

// The order of the tests decides. Story text goes first, since read_stories() already covers it
// and it would otherwise be handled twice. Foreign attributes go before the table, so that a
// `title` in custom XML counts as a stored value and not as prose.
Use use_of_attribute(Node element, Node attribute) {
  if (is_story_text(attribute)) return Use::Structure;
  if (is_foreign(attribute)) return Use::Data;
  const std::string_view owner = element.name();
  const std::string_view name = attribute.name();
  if (element.ns() == Ns::Relationships) {
    if (name != "Target") return Use::Structure;
    if (element.attribute("TargetMode").value() == "External") return Use::Prose;
    // An internal target is either a place within the document, which is renamed like a bookmark,
    // or the path of a part, which has to stay as it is for the part to be found.
    return attribute.value().starts_with('#') ? Use::Name : Use::Structure;
  }
  for (const AttributeUse& row : ATTRIBUTE_USES) {
    if ((row.element.empty() || row.element == owner) && (row.attribute.empty() || row.attribute == name)) {
      return row.use;
    }
  }
  // The definition of a style and the references to it get the same Use, so the same edits apply
  // to both and they still match afterwards.
  if (name == "styleId" || is_among(owner, {"pStyle", "rStyle", "tblStyle", "basedOn", "next", "link",
                                            "numStyleLink", "styleLink"})) {
    return Use::Name;
  }
  return name == "val" ? use_of_val(element) : Use::Setting;
}

Use use_of_content(Node element, bool in_store) {
  if (is_story_text(element)) return Use::Structure;
  if (in_store || is_foreign(element)) return Use::Data;
  // Cached numbers are what the chart plots, so they stay. The same elements outside a numeric
  // list hold labels, which are stored values.
  if (element.is(Ns::Chart, {"v", "pt"})) {
    const bool is_number = std::ranges::any_of(Names{"numCache", "numLit", "numDim"}, [&](auto list) {
      return bool(element.ancestor(Ns::Chart, list));
    });
    return is_number ? Use::Structure : Use::Data;
  }
  // A phonetic guide, and those properties that are kept because a field shows them.
  const bool is_prose = is_among(element.name(), {"t", "delText", "title", "subject", "keywords",
                                                  "description", "category", "lpwstr", "lpstr", "bstr"});
  return is_prose ? Use::Prose : Use::Setting;
}

// The digits are counted wherever they stand: "138-1234-5678" has 11 and passes, while
// "2024-01-15" has 8 and does not. The bytes are taken as unsigned, since a signed char could
// never reach 0x80.
bool is_unmistakable(std::string_view original) {
  return std::ranges::any_of(original, [](unsigned char c) { return c >= 0x80 || c == '@'; }) ||
         std::ranges::count_if(original, is_ascii_digit) >= DIGITS_OF_AN_IDENTIFIER;
}

// Placeholders as they are written into a name or a setting, without their brackets: 银行账号1.
Ranges bare_placeholders(TextView text) {
  // For 银行账号1 the number is preceded by four characters, so 号, 账号, 行账号 and 银行账号 are tried, and
  // each that is a tag word adds a range. The ranges may overlap, which does no harm where they
  // are only asked whether they cover something. In 电话13812345678 the number next to the word is
  // just 1381, so no range from there covers the whole telephone number.
  Ranges found;
  for (const Range number : RE_PLACEHOLDER_NUMBER.find_ranges(text)) {
    for (Offset size = 1; size <= std::min(LONGEST_TAG_WORD, number.start); ++size) {
      if (tag_from_word(left_of(text, number, size))) found.push_back({number.start - size, number.end});
    }
  }
  return found;
}

// Collects candidates first, then removes those that do not count under `use`, and last adapts the
// replacements to where they will stand. The edits are offsets into `text` as it was passed in.
Edits find_originals(TextView text, Use use, const KnownOriginals& originals) {
  Edits found = originals.find(text);
  if (use == Use::Name) {
    // A bookmark made from a heading has underscores for its blanks.
    for (const Edit& spaced : originals.find(replace_all(text, U"_", U" "))) {
      // One character replaces one character, so offsets in the spaced copy hold for `text` too. A
      // name without underscores is found both times, and the first find is kept.
      if (!overlaps_any(spaced, found)) found.push_back(spaced);
    }
    std::ranges::sort(found, {}, &Edit::start);
  }
  if (found.empty()) return found;

  const Ranges placeholders = RE_ANY_NUMBERED_PLACEHOLDER.find_ranges(text);
  // Text inside a placeholder must not be masked again, and an original that is itself a tag word
  // would match the words of placeholders. In a setting, a short ASCII original such as "1234" may
  // equally be a measure, so it is passed over.
  std::erase_if(found, [&](const Edit& edit) {
    const TextView original = slice(text, edit);
    return overlaps_any(edit, placeholders) || tag_from_word(original) ||
           (use == Use::Setting && !is_unmistakable(to_utf8(original)));
  });
  // "[银行账号1]" is written as "银行账号1" here, which is why side_text_leaks() has to recognise
  // placeholders without brackets.
  if (use == Use::Name || use == Use::Setting) {
    for (Edit& edit : found) edit.text = remove_chars(edit.text, U"[]");
  }
  return found;
}

}  // namespace

SideText read_side_text(Package& package) {
  SideText found;
  for (const Node root : package.roots()) {
    // The format's own stores: a bibliography and the fields of a cover page.
    const bool in_store = is_among(root.name(), {"Sources", "CoverPageProperties"});
    root.walk([&](Node node) {
      const std::string value = node.value();
      if (value.find_first_not_of(" \t\r\n") == std::string::npos) return;
      const Use use =
          node.is_attribute() ? use_of_attribute(node.parent(), node) : use_of_content(node, in_store);
      // A setting that fails the test can be dropped for good: an original found in it would be a
      // piece of it, and so could not pass the test in find_originals() either.
      if (use != Use::Structure && (use != Use::Setting || is_unmistakable(value)))
        found.push_back({node, use});
    });
  }
  return found;
}

void add_side_text(const SideText& side_text, TextMap& map) {
  for (const auto& [node, use] : side_text) {
    if (use != Use::Prose && use != Use::Data) continue;
    const Text text = read_node(node);
    // Prose is taken unless it is empty, but stored data only if it looks like words or a personal
    // number. "13812345678" gets in, and a key such as "rId7" does not.
    if (use == Use::Prose ? text.empty() : !RE_TELLING_DATA.found_in(text)) continue;
    map.add(node, text);
    map.add_fixed(U"\n");
  }
}

void scrub_side_text(const SideText& side_text, const MaskedText& masked) {
  // The longer list is a copy used for Data alone. An original of four characters joins it and one
  // of three does not; the other uses keep to the originals in `masked`.
  KnownOriginals stored_values = masked.originals;
  for (const auto& [placeholder, original] : masked.mapping) {
    if (length(original) >= SHORTEST_STORED_VALUE) stored_values.add(original, placeholder);
  }
  for (const auto& [node, use] : side_text) {
    const Text text = read_node(node);
    const Edits edits = find_originals(text, use, use == Use::Data ? stored_values : masked.originals);
    // Nodes without edits must not be written. write_node() escapes an external target as a whole,
    // colon and slashes included, which would break a link that had nothing to mask.
    if (!edits.empty()) write_node(node, apply_edits(text, edits));
  }
}

// Gives the names in fields the same treatment as bookmarks and styles, under Use::Name, so that
// both sides end up equal. The first search, over the stories as passed in, spares a second
// reading of the package when no name is affected.
void scrub_references(Package& package, const Stories& stories, const KnownOriginals& originals) {
  if (find_originals(stories.references.flat().text, Use::Name, originals).empty()) return;
  // Masking a field's other arguments has moved the names within their nodes.
  const TextMap references = read_stories(package).references;
  references.write(find_originals(references.flat().text, Use::Name, originals));
}

// The side text is read afresh, but `stories` is used as it comes, so the caller has to read it
// after the last change. Part names are searched as settings, where only an unmistakable original
// counts. A find that lies wholly within a bare placeholder is not reported, since scrubbing
// leaves such words in names and settings.
bool side_text_leaks(Package& package, const Stories& stories, const KnownOriginals& originals) {
  const auto leaks = [&](TextView text, Use use) {
    return std::ranges::any_of(find_originals(text, use, originals), [&](const Edit& found) {
      return !covered_by_any(found, bare_placeholders(text));
    });
  };
  return leaks(stories.references.flat().text, Use::Name) ||
         std::ranges::any_of(package.parts(),
                             [&](const std::string& part) { return leaks(from_utf8(part), Use::Setting); }) ||
         std::ranges::any_of(read_side_text(package),
                             [&](const SideValue& side) { return leaks(read_node(side.node), side.use); });
}

}  // namespace velmora::wordml
