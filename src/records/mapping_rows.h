// A job's mapping as its record keeps it. Everything here is pure.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "core/anonymization/placeholders.h"

namespace velmora::records {

struct CountedEntry : MappingEntry {
  std::int64_t count = 1;  // how often the placeholder occurs
};
using PlaceholderCounts = std::map<Text, std::int64_t>;

// Each row is a placeholder, its originals and, in decimal digits, its count, which may be absent.
using MappingRows = std::vector<std::vector<Text>>;

MappingRows serialize_mapping(const Mapping& entries);
MappingRows serialize_mapping_with_counts(const std::vector<CountedEntry>& entries);

Mapping tuples_from_mapping_rows(const MappingRows& rows);
// By trimmed placeholder, the largest positive count that its rows give.
PlaceholderCounts counts_from_mapping_rows(const MappingRows& rows);

// The deduplicated entries, each with a count of at least 1: its occurrences in `result_text` if there is
// one, else its stored count, else the number of its entries or of its originals, whichever is larger.
std::vector<CountedEntry> counted_mapping(const Mapping& entries, TextView result_text,
                                          const PlaceholderCounts& stored_counts = {});

// What is stored of a finished job's mapping.
MappingRows mapping_rows_for_storage(const Mapping& entries, TextView result_text = {});

std::string mapping_to_json(const MappingRows& rows);
// Whatever is not a row of two cells or more is left out.
MappingRows mapping_from_json(std::string_view raw);

}  // namespace velmora::records
