/*
 * Turns mapping entries into the rows and the JSON that a job's record stores, and back again. On
 * the way to storage, mapping_rows_for_storage drops invalid pairs, counted_mapping deduplicates
 * the rest and counts each placeholder, and the result becomes rows of text. On the way back,
 * malformed rows are skipped without an error, so one bad row does not cost the others.
 */
#include "records/mapping_rows.h"

#include "records/ledger_db.h"
#include "records/mapping_dedupe.h"

namespace velmora::records {
namespace {

const Regex RE_BRACKETED{UR"(\[[^\[\]]*\])"};

// Bracketed placeholders are all counted in one reading, since a long contract has thousands.
class Occurrences {
public:
  explicit Occurrences(TextView text) : text_(text) {
    // The keys are views into `text`, so the text must outlive this object.
    for (const Range range : RE_BRACKETED.find_ranges(text)) ++bracketed_[slice(text, range)];
  }

  std::int64_t of(TextView placeholder) const {
    if (const auto found = bracketed_.find(placeholder); found != bracketed_.end()) return found->second;
    std::int64_t count = 0;
    // Reached by a placeholder that is not a plain bracketed one, or that does not occur. Each
    // step skips the whole match, so matches never overlap; an empty placeholder would not
    // advance, and counted_mapping keeps it out.
    for (auto at = find(text_, placeholder); at; at = find(text_, placeholder, *at + length(placeholder)))
      ++count;
    return count;
  }

private:
  TextView text_;
  std::map<TextView, std::int64_t> bracketed_;
};

std::int64_t count_originals(TextView merged) {
  // Blank pieces are not counted, so a separator at the end adds nothing.
  return std::ranges::count_if(split(merged, U"；;"), [](TextView piece) { return !trim(piece).empty(); });
}

}  // namespace

MappingRows serialize_mapping(const Mapping& entries) {
  MappingRows rows;
  for (const MappingEntry& entry : entries) rows.push_back({entry.placeholder, entry.original});
  return rows;
}

MappingRows serialize_mapping_with_counts(const std::vector<CountedEntry>& entries) {
  MappingRows rows;
  for (const CountedEntry& entry : entries) {
    rows.push_back({entry.placeholder, entry.original, integer_text(std::max<std::int64_t>(entry.count, 1))});
  }
  return rows;
}

Mapping tuples_from_mapping_rows(const MappingRows& rows) {
  Mapping entries;
  for (const auto& row : rows) {
    if (row.size() >= 2) entries.push_back({row[0], row[1]});
  }
  return entries;
}

PlaceholderCounts counts_from_mapping_rows(const MappingRows& rows) {
  PlaceholderCounts counts;
  for (const auto& row : rows) {
    if (row.size() < 3 || trim(row[0]).empty()) continue;
    const std::int64_t count = parse_integer(row[2]).value_or(0);
    if (count <= 0) continue;
    // A new key starts at 0, so the first count replaces it. Rows with 3 and 5 for one placeholder
    // give 5, not 8.
    std::int64_t& largest = counts[Text(trim(row[0]))];
    largest = std::max(largest, count);
  }
  return counts;
}

std::vector<CountedEntry> counted_mapping(const Mapping& entries, TextView result_text,
                                          const PlaceholderCounts& stored_counts) {
  // Counted before deduplication, which merges the entries of a placeholder: three entries for
  // [机构1] become one, but still count as 3.
  PlaceholderCounts entry_counts;
  for (const MappingEntry& entry : entries) {
    if (!trim(entry.original).empty()) ++entry_counts[entry.placeholder];
  }
  const Occurrences occurrences(result_text);
  const auto count_of = [&](const MappingEntry& entry) {
    // With a result text its count is final, even 0, which becomes 1 below; the stored count is
    // not consulted then.
    if (!result_text.empty() && !entry.placeholder.empty()) return occurrences.of(entry.placeholder);
    if (stored_counts.contains(entry.placeholder)) return stored_counts.at(entry.placeholder);
    return std::max(entry_counts[entry.placeholder], count_originals(entry.original));
  };

  std::vector<CountedEntry> counted;
  for (const MappingEntry& entry : dedupe_placeholder_mapping(entries)) {
    counted.push_back({entry, std::max<std::int64_t>(count_of(entry), 1)});
  }
  return counted;
}

MappingRows mapping_rows_for_storage(const Mapping& entries, TextView result_text) {
  // Invalid pairs go first, so that they do not add to the number of entries that counted_mapping
  // may fall back on.
  return serialize_mapping_with_counts(counted_mapping(drop_invalid_mapping_pairs(entries), result_text));
}

std::string mapping_to_json(const MappingRows& rows) {
  Json array = Json::array();
  for (const auto& row : rows) {
    // The reference is used only until the next row is appended, which may move the rows.
    Json& cells = array.emplace_back(Json::array());
    for (const Text& cell : row) cells.push_back(to_utf8(cell));
  }
  return json_column_text(array);
}

MappingRows mapping_from_json(std::string_view raw) {
  MappingRows rows;
  for (const Json& cells : json_column_array(raw)) {
    if (!cells.is_array() || cells.size() < 2) continue;
    auto& row = rows.emplace_back();
    // A cell need not be a string in the JSON; text_form gives its text.
    for (const Json& cell : cells) row.push_back(from_utf8(text_form(cell)));
  }
  return rows;
}

}  // namespace velmora::records
