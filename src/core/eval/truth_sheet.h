// The gold corpus: texts with what must be masked in them and what must stay readable. A case file is
//
//   {"version": 1, "cases": [{"id": "lease", "text": "出租人：王磊", "annotations": [
//     {"action": "mask", "start": 4, "end": 6, "entity_type": "PERSON"},
//     {"action": "keep", "surface": "出租人"}]}]}
//
// where an annotation without offsets stands at the first occurrence of its surface. A manifest is
// {"version": 1, "files": [...]}, with paths relative to its own folder.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/files.h"
#include "core/eval/spans.h"

namespace velmora::eval {

constexpr std::int64_t TRUTH_SHEET_VERSION = 1;

enum class GoldAction { Mask, Keep };

struct GoldAnnotation {
  Offset start = 0;
  Offset end = 0;
  GoldAction action = GoldAction::Mask;
  Text surface;
  std::optional<std::string> entity_type;
  std::optional<std::string> note;

  // Throws InputError when the offsets are negative or reversed.
  Range as_span() const { return char_span(start, end); }
  friend bool operator==(const GoldAnnotation&, const GoldAnnotation&) = default;
};
using GoldAnnotations = std::vector<GoldAnnotation>;

struct GoldCase {
  std::string id;
  Text text;
  std::string language = "zh";
  std::string strategy_profile = "contract_default";
  std::vector<Text> tags;
  GoldAnnotations annotations;
  std::vector<Text> required_surfaces;   // must still stand in the masked text
  std::vector<Text> forbidden_patterns;  // must not match the masked text
  std::optional<std::string> source;

  GoldAnnotations mask_annotations() const;
  GoldAnnotations keep_annotations() const;
  friend bool operator==(const GoldCase&, const GoldCase&) = default;
};

struct GoldCorpus {
  std::int64_t version = TRUTH_SHEET_VERSION;
  std::vector<GoldCase> cases;
  std::string description;

  friend bool operator==(const GoldCorpus&, const GoldCorpus&) = default;
};

// `path` is a case file, a manifest, a folder with a "manifest.json", or a folder of case files, which are
// read in the order of their names. Throws DataFileError at the first fault, and Error for an unreadable
// file.
GoldCorpus load_gold_corpus(const Path& path);

// What is doubtful in a corpus that did load; nothing when it is sound.
std::vector<std::string> validate_gold_corpus(const GoldCorpus& corpus);

// An annotation for each occurrence of each surface, grouped by surface.
GoldAnnotations expand_surface_annotations(const GoldCase& gold_case, const std::vector<Text>& surfaces,
                                           GoldAction action,
                                           const std::optional<std::string>& entity_type = {});

// Makes a case in code: GoldCaseBuilder{{"lease", U"出租人：王磊"}}.add_mask(U"王磊", "PERSON").build().
struct GoldCaseBuilder : GoldCase {
  // Both annotate every occurrence in the text as it is now.
  GoldCaseBuilder& add_mask(TextView surface, const std::optional<std::string>& entity_type = {});
  GoldCaseBuilder& add_keep(TextView surface, const std::optional<std::string>& entity_type = {});

  GoldCase build() const { return *this; }
};

// In quotes and with control characters escaped, as the harness's messages show a text.
std::string quoted_form(TextView text);

}  // namespace velmora::eval
