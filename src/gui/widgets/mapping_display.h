// A mapping as the user sees it: one row for each placeholder. Everything here is pure.
#pragma once

#include <QString>
#include <vector>

#include "records/job_journal.h"

namespace velmora::gui {

struct MappingDisplayRow {
  QString type;      // 姓名
  QString original;  // all originals of the placeholder, joined by "；"
  QString masked;    // [姓名1]
  std::int64_t count = 1;

  friend bool operator==(const MappingDisplayRow&, const MappingDisplayRow&) = default;
};
using MappingDisplayRows = std::vector<MappingDisplayRow>;

// The tag of a placeholder; "映射" for a text that is none.
QString placeholder_type_label(TextView placeholder);

// Counted in `result_text` if there is one, else as `stored_counts` or the entries themselves say.
MappingDisplayRows mapping_rows_for_drawer(const Mapping& entries, TextView result_text = {},
                                           const records::PlaceholderCounts& stored_counts = {});

MappingDisplayRows mapping_rows_for_record(const records::VadedarHistoryRecord& record);
Mapping mapping_entries_for_record(const records::VadedarHistoryRecord& record);

struct HitStats {
  std::int64_t field_types = 0;  // distinct types
  std::int64_t hits = 0;         // the sum of the counts
};
HitStats vadedar_hit_stats(const MappingDisplayRows& rows);

}  // namespace velmora::gui
