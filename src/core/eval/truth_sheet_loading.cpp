/*
 * Reads a gold corpus from JSON and turns it into cases whose annotations all have offsets and a
 * surface. A path leads to a folder, a manifest or a single case file, and all three end in the
 * same function, which checks the version and appends the parsed cases to one corpus. The parsers
 * throw InputError at the first fault, inside a callback that is run together with the path of the
 * file at hand. Cases keep the order in which their files are read.
 */
#include "core/eval/data_file.h"
#include "core/eval/truth_sheet.h"

namespace velmora::eval {
namespace {

// A value that does not count as true is treated like a missing key, so the caller's default
// applies to both.
std::optional<std::string> optional_member(const Json& object, std::string_view key) {
  const Json& value = member(object, key);
  return truth_value(value) ? std::optional(text_form(value)) : std::nullopt;
}

std::int64_t integer_member(const Json& object, const std::string& key, std::int64_t when_missing = 0) {
  if (!object.contains(key)) return when_missing;
  const auto value = integer_form(object[key]);
  if (!value) throw InputError("\"" + key + "\" is not an integer");
  return *value;
}

// Null, which has no elements, when the key is missing.
const Json& array_member(const Json& object, std::string_view key) {
  const Json& value = member(object, key);
  if (!value.is_array() && !value.is_null()) throw InputError("\"" + std::string(key) + "\" is not an array");
  return value;
}

std::vector<Text> texts_member(const Json& object, std::string_view key) {
  std::vector<Text> texts;
  for (const Json& element : array_member(object, key)) texts.push_back(from_utf8(text_form(element)));
  return texts;
}

// Offsets win over the surface, but only when both are there; a lone "start" is ignored and the
// surface is searched. In "出租人：王磊" the surface "王磊" is found at 4, which gives 4-6.
Range locate(const Json& raw, TextView surface, TextView text) {
  if (raw.contains("start") && raw.contains("end")) {
    return {integer_member(raw, "start"), integer_member(raw, "end")};
  }
  if (surface.empty()) throw InputError("annotation requires start/end or surface");
  const auto span = find_surface_span(text, surface);
  if (!span) throw InputError("surface " + quoted_form(surface) + " not found in case text");
  return *span;
}

GoldAnnotation parse_annotation(const Json& raw, TextView text) {
  // Trimmed and in lower case, so " Mask " is accepted too.
  const Text action = to_lower(trim(text_member(raw, "action")));
  if (!equals_any(action, {U"mask", U"keep"})) {
    throw InputError("annotation action must be mask|keep, got " + quoted_form(action));
  }
  const Text surface = text_member(raw, "surface");
  const Range span = locate(raw, surface, text);
  // An annotation given by offsets alone takes its surface from the text. When both are given, the
  // two are stored as they stand, without being compared here.
  return {.start = span.start,
          .end = span.end,
          .action = action == U"mask" ? GoldAction::Mask : GoldAction::Keep,
          .surface = surface.empty() ? Text(slice(text, span)) : surface,
          .entity_type = optional_member(raw, "entity_type"),
          .note = optional_member(raw, "note")};
}

GoldCase parse_case(const Json& raw) {
  // The id is trimmed but the text is not, since the offsets of the annotations count from its
  // first character. The text must be set before the annotations are parsed, because they are
  // searched in it.
  GoldCase gold{to_utf8(trim(text_member(raw, "id"))), text_member(raw, "text")};
  if (gold.id.empty()) throw InputError("gold case missing id");
  if (gold.text.empty()) throw InputError("gold case " + quoted_form(from_utf8(gold.id)) + " missing text");
  for (const Json& annotation : array_member(raw, "annotations")) {
    gold.annotations.push_back(parse_annotation(annotation, gold.text));
  }
  // The defaults are those of GoldCase: the member is read before it is assigned, so a missing key
  // leaves it as it was.
  gold.language = optional_member(raw, "language").value_or(gold.language);
  gold.strategy_profile = optional_member(raw, "strategy_profile").value_or(gold.strategy_profile);
  gold.tags = texts_member(raw, "tags");
  gold.required_surfaces = texts_member(raw, "required_surfaces");
  gold.forbidden_patterns = texts_member(raw, "forbidden_patterns");
  gold.source = optional_member(raw, "source");
  return gold;
}

// `where` follows the version in the message that refuses it.
void add_cases(GoldCorpus& corpus, const Json& sheet, const std::string& where) {
  // A missing version reads as 0 and is refused, so a case file has to state it. A manifest
  // without one counts as the current version.
  if (const auto version = integer_member(sheet, "version"); version != TRUTH_SHEET_VERSION) {
    throw InputError("unsupported truth sheet version " + std::to_string(version) + where + ", expected " +
                     std::to_string(TRUTH_SHEET_VERSION));
  }
  for (const Json& raw : array_member(sheet, "cases")) corpus.cases.push_back(parse_case(raw));
}

void load_cases_file(GoldCorpus& corpus, const Path& file) {
  blaming(file, [&] { add_cases(corpus, read_data_file(file), " in " + path_to_utf8(file)); });
}

GoldCorpus load_manifest(const Path& file) {
  const Json manifest = read_data_file(file);
  return blaming(file, [&] {
    if (!manifest.is_object()) throw InputError("the manifest is not an object");
    GoldCorpus corpus{.version = integer_member(manifest, "version", TRUTH_SHEET_VERSION),
                      .description = text_form(member(manifest, "description"))};
    for (const Json& name : array_member(manifest, "files")) {
      // A relative name is appended to the manifest's folder, while an absolute one replaces it,
      // as the path operator does.
      load_cases_file(corpus, file.parent_path() / path_from_utf8(text_form(name)));
    }
    return corpus;
  });
}

GoldCorpus load_folder(const Path& folder) {
  // A manifest decides alone: other case files in the folder are read only if it lists them.
  if (const Path manifest = folder / "manifest.json"; is_file(manifest)) return load_manifest(manifest);
  std::vector<Path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  }
  // The directory iterator gives no particular order, so without the sort the order of the cases
  // could differ between machines. It does not enter subfolders either.
  std::ranges::sort(files);
  GoldCorpus corpus;
  for (const Path& file : files) load_cases_file(corpus, file);
  return corpus;
}

}  // namespace

GoldCorpus load_gold_corpus(const Path& path) {
  if (is_folder(path)) return load_folder(path);
  const Json sheet = read_data_file(path);
  return blaming(path, [&] {
    // "cases" is tested first, so a file that has both keys is read as a case file and its "files"
    // are ignored.
    if (sheet.contains("cases")) {
      GoldCorpus corpus{.description = text_form(member(sheet, "description"))};
      add_cases(corpus, sheet, "");
      return corpus;
    }
    if (!sheet.contains("files")) throw InputError("unrecognized gold corpus format: " + path_to_utf8(path));
    return load_manifest(path);
  });
}

}  // namespace velmora::eval
