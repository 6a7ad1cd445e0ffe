/*
 * Turns replacements into the masked text in two phases. First the label and repair passes each
 * read the current masked text and return a new list of replacements, from which the text is
 * rebuilt. Then quantities are masked around the final placeholders, and both kinds of change
 * become edits in source offsets that are applied together.
 */
#include "core/anonymization/substitution.h"

#include <set>

#include "core/anonymization/labels/caption_values.h"
#include "core/anonymization/labels/overreach_fixes.h"
#include "core/anonymization/quantity/quantity_cloak.h"

namespace velmora {
namespace {

enum class PartKind { Paragraph, HeaderCell, BodyCell };

// The paragraphs and cells of a document that are not blank, in its order.
struct Parts {
  // Takes the cells to be in text order without overlap. What lies between two cells is split into
  // lines, so a lone line break between them yields only empty lines, which `add` drops.
  explicit Parts(const FlatText& source) {
    Offset done = 0;
    for (const TableCell& cell : source.cells) {
      add_lines(source.text, {done, cell.start});
      add(source.text, cell, cell.header ? PartKind::HeaderCell : PartKind::BodyCell);
      done = cell.end;
    }
    add_lines(source.text, {done, length(source.text)});
  }

  // `ranges` and `kinds` run in parallel: the same index means the same part.
  Ranges ranges;
  std::vector<PartKind> kinds;

private:
  void add(TextView text, Range range, PartKind kind) {
    if (trim(slice(text, range)).empty()) return;
    ranges.push_back(range);
    kinds.push_back(kind);
  }
  void add_lines(TextView text, Range stretch) {
    for (const Range line : split_ranges(slice(text, stretch), U"\n")) {
      add(text, line.shifted(stretch.start), PartKind::Paragraph);
    }
  }
};

// The result must be as long as `text`, because quantity_edits compares the two character by
// character.
Text mask_quantities(TextView text, PartKind kind, const quantity::Source& source) {
  using namespace quantity;
  const UnitPatterns& units = default_unit_patterns();
  if (kind == PartKind::Paragraph) return mask_unit_numbers(text, DEFAULT_MASK_CHAR, units, source);
  return kind == PartKind::HeaderCell
             ? mask_table_cell_unit_phrases_only(text, DEFAULT_MASK_CHAR, units, source)
             : mask_table_cell_quantities(text, DEFAULT_MASK_CHAR, units, source);
}

// An edit for each run of masked digits.
Edits quantity_edits(const SubstitutedText& masked, const Parts& parts) {
  Edits edits;
  for (std::size_t i = 0; i < parts.ranges.size(); ++i) {
    // Parts are kept in source offsets, while the passes read the text with its placeholders, so
    // each range is converted here and every hit is converted back.
    const Range part = masked.text_range(parts.ranges[i]);
    const TextView readable = slice(masked.text(), part);
    const quantity::Source source{
        masked.source(), [&](Range in_part) { return masked.source_range(in_part.shifted(part.start)); }};
    const Text hidden = mask_quantities(readable, parts.kinds[i], source);
    // If 12.5 came back with only its digits masked, this would give two edits, over [0,2) and
    // [3,4). The loop's own step skips the unchanged character that ended a run.
    for (Offset end = 0; end < length(hidden); ++end) {
      const Offset start = end;
      while (end < length(hidden) && hidden[end] != readable[end]) ++end;
      if (end == start) continue;
      const Range digits{start, end};
      edits.push_back({masked.source_range(digits.shifted(part.start)), Text(slice(hidden, digits))});
    }
  }
  return edits;
}

// Takes the source separately because `masked` holds the simplified characters, and the mapping
// has to give back the original spelling. Two spellings under one placeholder make two entries; an
// exact repeat makes none.
Mapping mapping_of(TextView source, const SubstitutedText& masked) {
  Mapping mapping;
  std::set<std::pair<TextView, TextView>> seen;
  for (const Replacement& replacement : masked.replacements()) {
    const TextView original = slice(source, replacement);
    if (seen.emplace(replacement.placeholder, original).second && !labels::is_blank_slot(original)) {
      mapping.push_back({replacement.placeholder, Text(original)});
    }
  }
  return mapping;
}

}  // namespace

MaskedText substitute(const FlatText& source, Replacements replacements, Language language, StageLog* log) {
  auto started = std::chrono::steady_clock::now();
  const auto end_stage = [&](std::string_view name) {
    const auto now = std::chrono::steady_clock::now();
    if (log) log->record(name, {}, 0, now - started);
    started = now;
  };

  // The passes read 電話 and 號 as 电话 and 号; the result keeps the source's characters.
  const Text text = to_simplified(source.text);
  // These ranges are measured in source.text but used on `text`, so to_simplified has to keep
  // every offset.
  const Parts parts(source);
  SubstitutedText masked(text, std::move(replacements));
  // Each pass reads the old `masked` before the assignment replaces it. The constructor checks
  // again for overlaps, so a pass that returns overlapping replacements also ends in
  // std::logic_error.
  masked = {text, labels::supplement_flat_text_labeled_replacements(text, masked.replacements(), language)};
  masked = {text, labels::fill_blank_legal_address_slots(masked, parts.ranges, language)};
  masked = {text, labels::mask_caption_value_text_parts(masked, parts.ranges, language)};
  end_stage("post:labels");
  masked = {text, labels::repair_common_false_positive_placeholders(masked, parts.ranges)};
  end_stage("post:repairs");

  MaskedText result;
  result.edits = quantity_edits(masked, parts);
  end_stage("post:quantities");

  for (const Replacement& replacement : masked.replacements()) {
    result.edits.push_back({replacement, replacement.placeholder});
  }
  // The quantity edits went in first, so sorting brings them and the placeholders into text order.
  std::ranges::sort(result.edits, {}, &Range::start);
  result.text = apply_edits(source.text, result.edits);
  result.mapping = mapping_of(source.text, masked);
  end_stage("post:edits");
  return result;
}

}  // namespace velmora
