#include "core/anonymization/quantity/quantity_cloak.h"

#include "core/anonymization/quantity/exempt_spans.h"
#include "core/anonymization/quantity/numerals.h"
#include "core/anonymization/quantity/vetoes.h"

namespace velmora::quantity {
namespace {

// A bracketed run holds no further "[", or a stray one would hide all up to the next placeholder. The number
// of an official document, 国发[2020]12号, stays in one piece with its bracket.
const Regex RE_BRACKET_PLACEHOLDER{
    UR"((?:国发|发改|税|令|规|建|商|银|国资)\[\d{4}\]\d{1,4}号|\[[^\[\]]*+\])"};

// 三十（30）日. In both, group 1 is the digits.
const Regex RE_CN_DUAL_TRACK_DAY_PAREN_DIGITS{concat(cn_numeral(), UR"([（(](\d{1,4})[)）](?=日))")};
// 【30】天
const Regex RE_BRACKETED_DURATION_UNIT_DIGITS{
    UR"([【\[(（]\s*+(\d{1,4})\s*+[】\])）])"
    UR"((?=\s*+个?\s*+(?:小时|分钟|刻钟|工作日|自然日|天|日|个月|周|秒|年)))"};

const Regex RE_CELL_PLACEHOLDERS_ONLY{UR"(\s*+(?:\[(?:[A-Z_]++|[\u4e00-\u9fff]++)\d++\]\s*+)*+)"};
const Regex RE_PURE_NUMERIC_CELL{concat(U"(?i)", numeric_literal())};

// One stretch of text outside the brackets. The stages run from the widest phrase to the narrowest, so that
// 5至10年 is masked whole before 10年 could be taken alone. None changes the length, so the exempt spans
// hold for all of them. The vetoes also read `before` and `after`, the source's words beside the stretch.
class SegmentMasker {
public:
  SegmentMasker(TextView segment, char32_t mask_char, TextView before, TextView after)
      : received_(segment), segment_(segment), mask_char_(mask_char), before_(before), after_(after) {}

  Text mask(const UnitPatterns& units) && {
    mask_numbers(RE_CN_DUAL_TRACK_DAY_PAREN_DIGITS.find_ranges(segment_, 1));
    mask_numbers(RE_BRACKETED_DURATION_UNIT_DIGITS.find_ranges(segment_, 1));
    for (const auto& [unit, pattern] : compound_range_patterns()) {
      if (contains(segment_, unit)) mask_ranges(pattern, MonthLists::Mask);
    }
    mask_ranges(units.range_repeated_unit_re, MonthLists::Mask);
    mask_ranges(units.range_re, MonthLists::KeepInClimateText);
    for (const auto& [unit, pattern] : compound_unit_patterns()) {
      if (contains(segment_, unit)) mask_singles(pattern);
    }
    mask_singles(units.unit_re);
    return std::move(segment_);
  }

private:
  enum class MonthLists { Mask, KeepInClimateText };

  void mask_ranges(const Regex& pattern, MonthLists month_lists) {
    Ranges numbers;
    for (Match m = pattern.search(segment_); m; m = pattern.search(segment_, m.end())) {
      const TextView unit = m.text(U"unit");
      const bool climate = month_lists == MonthLists::KeepInClimateText && unit == U"月" &&
                           contains_any(around(segment_, m.range(), 12, 4), CLIMATE_WORDS);
      if (climate || is_cn_prison_term_year_range_not_quantity(segment_, m.start(), unit)) continue;
      if (!is_exempt(m.range())) numbers.insert(numbers.end(), {m.range(U"num1"), m.range(U"num2")});
    }
    mask_numbers(numbers);
  }

  void mask_singles(const Regex& pattern) {
    const Text read = concat(before_, segment_, after_);
    Ranges numbers;
    for (Match m = pattern.search(segment_); m; m = pattern.search(segment_, m.end())) {
      const Candidate candidate{m.range().shifted(length(before_)), read, m.text(U"num"), m.text(U"unit")};
      if (!is_not_quantity(candidate) && !is_exempt(m.range())) numbers.push_back(m.range(U"num"));
    }
    mask_numbers(numbers);
  }

  // Only at the end of a stage: its decisions all see the text that it began with.
  void mask_numbers(const Ranges& numbers) {
    for (const Range number : numbers) mask_digits_in_number(segment_, number, mask_char_);
  }

  bool is_exempt(Range range) {
    if (!exempt_) exempt_ = collect_exempt_spans(received_);
    return exempt_->overlaps(range);
  }

  TextView received_;
  Text segment_;
  char32_t mask_char_;
  TextView before_;
  TextView after_;
  std::optional<RangeSet> exempt_;  // most segments never need them
};

// How much of the source beside a segment the vetoes read.
constexpr Offset SOURCE_CONTEXT = 24;

Text mask_segment(TextView segment, char32_t mask_char, const UnitPatterns& units, TextView before,
                  TextView after) {
  if (std::ranges::none_of(segment, is_maskable_numeral_char)) return Text(segment);
  return SegmentMasker(segment, mask_char, before, after).mask(units);
}

}  // namespace

Text mask_unit_numbers(TextView text, char32_t mask_char, const UnitPatterns& units, const Source& source) {
  Text result;
  result.reserve(text.size());
  const Range whole = source.range_of ? source.range_of({0, length(text)}) : Range{};
  // A segment brings the bracket before it along, or [机构1] 12.5 万吨 would read as a line that opens with a
  // clause number.
  const auto mask_up_to = [&](Offset end) {
    const Offset bracket = result.empty() ? 0 : 1;
    const Range segment{length(result) - bracket, end};
    TextView before;
    TextView after;
    if (source.range_of) {
      const Range original = source.range_of(segment);
      before = slice(source.text, std::max(whole.start, original.start - SOURCE_CONTEXT), original.start);
      after = slice(source.text, original.end, std::min(whole.end, original.end + SOURCE_CONTEXT));
    }
    result += slice_from(mask_segment(slice(text, segment), mask_char, units, before, after), bracket);
  };
  for (const Range bracketed : RE_BRACKET_PLACEHOLDER.find_ranges(text)) {
    mask_up_to(bracketed.start);
    result += slice(text, bracketed);
  }
  mask_up_to(length(text));
  return result;
}

bool is_placeholder_only_cell_text(TextView text) {
  return RE_CELL_PLACEHOLDERS_ONLY.matches(text);
}

Text mask_pure_numeric_cell_text(TextView text, char32_t mask_char) {
  Text result(text);
  if (RE_PURE_NUMERIC_CELL.matches(trim(text))) mask_digits_in_number(result, {0, length(text)}, mask_char);
  return result;
}

Text mask_table_cell_unit_phrases_only(TextView text, char32_t mask_char, const UnitPatterns& units,
                                       const Source& source) {
  return is_placeholder_only_cell_text(text) ? Text(text) : mask_unit_numbers(text, mask_char, units, source);
}

Text mask_table_cell_quantities(TextView text, char32_t mask_char, const UnitPatterns& units,
                                const Source& source) {
  const Text masked = mask_table_cell_unit_phrases_only(text, mask_char, units, source);
  return masked != text ? masked : mask_pure_numeric_cell_text(text, mask_char);
}

}  // namespace velmora::quantity
