/*
 * Turns mappings into rows for display, each with a tag taken from its placeholder. Both functions
 * for records start from valid_entries(): one builds counted rows, the other only merges
 * duplicates. vadedar_hit_stats() then sums up rows that are already built.
 */
#include "gui/widgets/mapping_display.h"

#include <set>

#include "base/qt_text.h"
#include "records/mapping_dedupe.h"

namespace velmora::gui {
namespace {

// [姓名12] and [ORG_NAME] give their tags; [12] has no tag, and gives 12.
const Regex RE_PLACEHOLDER_TYPE{UR"((?s)\[(?|(\d+)|(.+?)\d*)\])"};

Mapping valid_entries(const records::VadedarHistoryRecord& record) {
  return records::drop_invalid_mapping_pairs(records::tuples_from_mapping_rows(record.mapping));
}

}  // namespace

QString placeholder_type_label(TextView placeholder) {
  // Both branches of the pattern capture into group 1, so one lookup serves either. Only the last
  // digits are dropped: [A12B3] gives A12B. Spaces around the placeholder do not matter.
  const Match match = RE_PLACEHOLDER_TYPE.full_match(trim(placeholder));
  return match ? to_qstring(match.text(1)) : "映射";
}

MappingDisplayRows mapping_rows_for_drawer(const Mapping& entries, TextView result_text,
                                           const records::PlaceholderCounts& stored_counts) {
  MappingDisplayRows rows;
  for (const records::CountedEntry& entry : records::counted_mapping(entries, result_text, stored_counts)) {
    rows.push_back({placeholder_type_label(entry.placeholder), to_qstring(entry.original),
                    to_qstring(entry.placeholder), entry.count});
  }
  return rows;
}

MappingDisplayRows mapping_rows_for_record(const records::VadedarHistoryRecord& record) {
  return mapping_rows_for_drawer(valid_entries(record), {},
                                 records::counts_from_mapping_rows(record.mapping));
}

Mapping mapping_entries_for_record(const records::VadedarHistoryRecord& record) {
  return records::dedupe_placeholder_mapping(valid_entries(record));
}

HitStats vadedar_hit_stats(const MappingDisplayRows& rows) {
  std::set<QString> types;
  std::int64_t hits = 0;
  for (const MappingDisplayRow& row : rows) {
    // Rows of 姓名 with 3, 姓名 with 2 and 电话 with 1 give 2 types and 6 hits; no rows give 0 and 0.
    types.insert(row.type);
    hits += row.count;
  }
  return {std::ssize(types), hits};
}

}  // namespace velmora::gui
