/*
 * Walks the objects of a PDF from its trailer and removes, lists or rewrites what is stored beside
 * the drawn text. The public functions that search the document share for_each_container(), which
 * hands them dictionaries and arrays with the key that led there; that key often decides how an
 * entry is treated. stored_strings() notes a container and a position for each string, and
 * replace_string() writes back to that place. Nothing may add or remove members in between, as
 * rewrite_chosen_names() does.
 */
#include "doc/pdf/hidden_text.h"

#include <deque>

#include "doc/pdf/glyph_text.h"
#include "doc/undeclared_encoding.h"

namespace velmora::pdf {
namespace {

using Keys = std::initializer_list<std::string_view>;

// RC and RV repeat a note or a value as rich text; ActualText repeats what a page shows.
const Keys UNMASKABLE_KEYS = {
    "Info", "Metadata", "PieceInfo",  "SpiderInfo", "Thumb",      "Alternates", "OPI", "EmbeddedFiles",
    "EF",   "AF",       "Collection", "JavaScript", "JS",         "AA",         "XFA", "Perms",
    "DSS",  "SigFlags", "RC",         "RV",         "ActualText", "Templates"};
// Annotations of these types are deleted whole; others only lose some of their keys.
const Keys EMBEDDING_ANNOTATIONS = {"FileAttachment", "Sound", "Movie", "Screen", "RichMedia", "3D"};
const Keys PROSE_KEYS = {"Contents", "Title", "Subj", "Subject", "Alt",         "E",    "TU",
                         "TM",       "CA",    "AC",   "Opt",     "OverlayText", "Desc", "Summary",
                         "Name",     "URI",   "Base", "F",       "UF"};
// Strings under these keys are meant for programs, such as the font commands in DA, so
// stored_strings() leaves them out.
const Keys TECHNICAL_KEYS = {"ID",
                             "DA",
                             "DS",
                             "Lang",
                             "Registry",
                             "Ordering",
                             "CharSet",
                             "FontFamily",
                             "Panose",
                             "OutputCondition",
                             "OutputConditionIdentifier",
                             "RegistryName"};
const Keys LINK_KEYS = {"URI", "Base", "F", "UF"};
// Destinations and the states of buttons are names: the keys under which one is used, and those of the tables
// that define them.
const Keys CHOSEN_NAME_USES = {"V", "DV", "AS", "Dest", "D"};
const Keys CHOSEN_NAME_TABLES = {"Dests", "N", "D", "R"};
// Their keys are names that the producer chose, such as a font called /AA.
const Keys NAME_TABLES = {"Font",     "XObject",    "ExtGState", "ColorSpace", "Pattern",
                          "Shading",  "Properties", "CharProcs", "Dests",      "RoleMap",
                          "ClassMap", "N",          "D"};

bool is_among(std::string_view key, Keys keys) {
  return std::ranges::find(keys, key) != keys.end();
}

// Visits every dictionary and array that the trailer leads to, with the key under which it was found. What a
// visit removes is not followed.
void for_each_container(const Document& document,
                        const std::function<void(pdf_obj*, std::string_view)>& visit) {
  std::deque<std::pair<pdf_obj*, std::string>> pending{{document.call(pdf_trailer, document.get()), ""}};
  std::set<pdf_obj*> seen;
  // A visit may delete the entry that holds a waiting object; these references keep it alive until
  // the walk ends.
  std::vector<Owned<pdf_obj>> kept;
  const auto follow = [&](pdf_obj* value, std::string_view key) {
    if (!document.call(pdf_is_dict, value) && !document.call(pdf_is_array, value)) return;
    // Resolved first, so that several references to one object count once and cycles such as
    // Parent and Kids come to an end. An object is visited only with the key by which it was
    // reached first.
    if (!seen.insert(document.call(pdf_resolve_indirect_chain, value)).second) return;
    pending.emplace_back(kept.emplace_back(document.make(pdf_drop_obj, pdf_keep_obj, value)).get(), key);
  };
  // The entry is popped after the body, which still uses references into it; appending to a deque
  // leaves them valid.
  for (; !pending.empty(); pending.pop_front()) {
    const auto& [container, key] = pending.front();
    visit(container, key);
    for (const auto& [name, value] : document.members(container)) follow(value, name);
    // Elements take over the key of their array: an annotation in the array under Annots is itself
    // visited with "Annots".
    for (pdf_obj* element : document.elements(container)) follow(element, key);
  }
}

struct Removed {
  bool attachments = false;
  bool signatures = false;
};

void clean_annotation_list(Document& document, pdf_obj* annotations, Removed& removed) {
  // From the end, since deleting an element moves the later ones down.
  for (int i = document.call(pdf_array_len, annotations) - 1; i >= 0; --i) {
    pdf_obj* const annotation = document.call(pdf_array_get, annotations, i);
    const std::string_view type = document.name(annotation, "Subtype");
    // In a widget, T is the name of the field and not an author, so it is kept.
    if (type.empty() || type == "Widget") continue;
    const bool embeds = is_among(type, EMBEDDING_ANNOTATIONS);
    for (const char* key : {"T", "M", "CreationDate", "FS", "Sound", "Movie", "RichMediaContent", "3DD"}) {
      document.call(pdf_dict_dels, annotation, key);
    }
    if (embeds) document.call(pdf_array_delete, annotations, i);
    removed.attachments |= embeds;
  }
}

void clean_dictionary(Document& document, pdf_obj* dictionary, Removed& removed) {
  // Collected first, so that the dictionary does not change while its members are being read.
  std::vector<std::string> unwanted;
  for (const auto& [key, value] : document.members(dictionary)) {
    // The value of a signed field is a dictionary with a ByteRange, which tells it from an
    // ordinary value.
    const bool is_signature = key == "V" && document.member(value, "ByteRange");
    const bool is_long_value = (key == "V" || key == "DV") && document.call(pdf_is_stream, value);
    if (is_signature || is_long_value || is_among(key, UNMASKABLE_KEYS)) unwanted.emplace_back(key);
    removed.signatures |= is_signature;
    // EF and AF count whenever they are present, but a name tree without entries is removed
    // without a warning.
    removed.attachments |=
        key == "EF" || key == "AF" ||
        (key == "EmbeddedFiles" &&
         (document.member(value, "Kids") || document.call(pdf_array_len, document.member(value, "Names"))));
  }
  for (const std::string& key : unwanted) document.call(pdf_dict_dels, dictionary, key.c_str());
}

StoredString::Kind kind_of(std::string_view key, bool in_structure) {
  if (key == "V" || key == "DV") return StoredString::Kind::FieldValue;
  // T is the title of a structure element, which has a name under S; in a form field it is an
  // identifier.
  return is_among(key, PROSE_KEYS) || (key == "T" && in_structure) ? StoredString::Kind::Prose
                                                                   : StoredString::Kind::Identifier;
}

}  // namespace

std::vector<std::string> remove_unmaskable(Document& document) {
  Removed removed;
  // The file identifier is removed here by itself, since ID is not among the keys that are removed
  // everywhere.
  document.call(pdf_dict_dels, document.call(pdf_trailer, document.get()), "ID");
  for_each_container(document, [&](pdf_obj* container, std::string_view key) {
    if (key == "Annots") clean_annotation_list(document, container, removed);
    // In a table of names, AA may be a font, and its entry must stay. N can also lead straight to
    // an appearance stream, whose dictionary has ordinary keys and is cleaned.
    const bool is_table = is_among(key, NAME_TABLES) && !document.call(pdf_is_stream, container);
    if (!is_table) clean_dictionary(document, container, removed);
  });
  std::vector<std::string> warnings;
  if (removed.attachments) warnings.emplace_back("PDF 中的附件无法脱敏，已从输出文件中移除。");
  if (removed.signatures) warnings.emplace_back("PDF 的数字签名在脱敏后不再有效，已从输出文件中移除。");
  return warnings;
}

void empty_undrawn_streams(Document& document, const Content& content) {
  // Holds resolved objects, since one object may be reached through different references.
  std::set<pdf_obj*> drawn;
  for (const Stream& stream : content.streams)
    drawn.insert(document.call(pdf_resolve_indirect_chain, stream.object));
  for_each_container(document, [&](pdf_obj* container, std::string_view) {
    if (drawn.contains(document.call(pdf_resolve_indirect_chain, container))) return;
    // Once these entries are gone, the walk does not go on to what only they refer to.
    if (document.name(container, "Type") == "Page") {
      for (const char* key : {"Contents", "Resources", "Annots"})
        document.call(pdf_dict_dels, container, key);
    } else if (document.call(pdf_is_stream, container) && document.member(container, "BBox") &&
               document.read_stream(container).find("BT") != std::string::npos) {
      // Reached by undrawn streams that have a BBox and contain BT, the operator that begins text.
      // The blank replaces the whole content, while the object stays for whatever refers to it.
      document.write_stream(container, " ");
    }
  });
}

std::vector<StoredString> stored_strings(const Document& document) {
  std::vector<StoredString> strings;
  for_each_container(document, [&](pdf_obj* container, std::string_view outer_key) {
    const bool in_structure = !document.name(container, "S").empty();
    int index = 0;
    const auto add = [&](pdf_obj* value, std::string_view key) {
      if (document.call(pdf_is_string, value) && !is_among(key, TECHNICAL_KEYS)) {
        pdf_obj* const owner = document.call(pdf_resolve_indirect_chain, container);
        const Text text = string_text(document, value);
        strings.push_back({owner, index, kind_of(key, in_structure),
                           is_among(key, LINK_KEYS) ? without_percent_escapes(text) : text});
      }
      // Counts members of any type, because replace_string() goes by position: in a dictionary
      // with Type, Rect and Contents, in this order, the string has index 2.
      ++index;
    };
    for (const auto& [key, value] : document.members(container)) add(value, key);
    const std::vector<pdf_obj*> elements = document.elements(container);
    // The string of an indexed colour space is its palette.
    if (elements.empty() || is_among(document.call(pdf_to_name, elements.front()), {"Indexed", "I"})) return;
    // Elements are judged by the key of their array, so the choices listed under Opt count as
    // prose.
    for (pdf_obj* element : elements) add(element, outer_key);
  });
  return strings;
}

void replace_string(Document& document, const StoredString& string, TextView text) {
  const auto value = document.make(pdf_drop_obj, pdf_new_text_string, to_utf8(text).c_str());
  if (document.call(pdf_is_array, string.container)) {
    document.call(pdf_array_put, string.container, string.index, value.get());
  } else {
    // The position gives the key, whose value is then replaced, so the positions of other stored
    // strings stay right.
    document.call(pdf_dict_put, string.container,
                  document.call(pdf_dict_get_key, string.container, string.index), value.get());
  }
}

// `rewrite` must give the same result whenever it gets the same name, or uses and tables would no
// longer match.
void rewrite_chosen_names(Document& document, const std::function<Text(TextView)>& rewrite) {
  const auto rewritten = [&](std::string_view name) {
    const Text text = decode_undeclared(name).value_or(Text());
    const Text result = rewrite(text);
    // A name that `rewrite` leaves alone keeps its stored bytes, even if they are not UTF-8.
    return result == text ? std::string(name) : to_utf8(result);
  };
  for_each_container(document, [&](pdf_obj* container, std::string_view outer_key) {
    for (const std::string_view key : CHOSEN_NAME_USES) {
      const std::string use(key);
      const std::string_view name = document.name(container, use.c_str());
      if (const std::string fresh = name.empty() ? "" : rewritten(name); fresh != name) {
        document.call(pdf_dict_puts, container, use.c_str(),
                      document.make(pdf_drop_obj, pdf_new_name, fresh.c_str()).get());
      }
    }
    if (!is_among(outer_key, CHOSEN_NAME_TABLES) || document.call(pdf_is_stream, container)) return;
    // Copied, since the loop below adds and deletes keys of the same table.
    std::vector<std::string> names;
    for (const auto& [name, value] : document.members(container)) names.emplace_back(name);
    for (const std::string& name : names) {
      const std::string fresh = rewritten(name);
      if (fresh == name) continue;
      // The value goes under its new key before the old one is deleted, so that something refers
      // to it throughout.
      document.call(pdf_dict_puts, container, fresh.c_str(), document.member(container, name.c_str()));
      document.call(pdf_dict_dels, container, name.c_str());
    }
  });
}

}  // namespace velmora::pdf
