#include "base/text.h"

#include <unicode/locid.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <unordered_map>

namespace velmora {
namespace {

icu::UnicodeString to_icu(TextView text) {
  icu::UnicodeString result;
  for (const char32_t c : text) result.append(static_cast<UChar32>(c));
  return result;
}

Text from_icu(const icu::UnicodeString& text) {
  Text result;
  result.reserve(text.length());
  for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
    const UChar32 c = text.char32At(i);
    result.push_back(U_IS_SURROGATE(c) ? U'\uFFFD' : static_cast<char32_t>(c));
  }
  return result;
}

template <class Predicate>
Text remove_if(TextView text, Predicate unwanted) {
  Text result(text);
  std::erase_if(result, unwanted);
  return result;
}

// Each ideograph of the basic plane on a line of its own, so that the transform cannot read a phrase, and
// only the lines that come back as one other character. All the traditional forms lie in the ranges below.
std::unordered_map<char32_t, char32_t> simplified_forms() {
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<icu::Transliterator> transform(
      icu::Transliterator::createInstance("Traditional-Simplified", UTRANS_FORWARD, status));
  if (U_FAILURE(status)) throw std::logic_error("ICU lacks the Traditional-Simplified transform");
  Text ideographs;
  for (const auto& [first, last] : {std::pair{U'\u3400', U'\u9FFF'}, std::pair{U'\uF900', U'\uFAFF'}}) {
    for (char32_t c = first; c <= last; ++c) ideographs.append({c, U'\n'});
  }
  icu::UnicodeString lines = to_icu(ideographs);
  transform->transliterate(lines);
  const Text transformed = from_icu(lines);
  const std::vector<TextView> folded = split(transformed, U"\n");
  std::unordered_map<char32_t, char32_t> forms;
  for (std::size_t i = 0; i < folded.size() && 2 * i < ideographs.size(); ++i) {
    const char32_t c = ideographs[2 * i];
    if (folded[i].size() == 1 && folded[i][0] != c) forms.emplace(c, folded[i][0]);
  }
  return forms;
}

}  // namespace

bool is_digit(char32_t c) {
  return u_isdigit(static_cast<UChar32>(c));
}

bool is_letter(char32_t c) {
  return u_isalpha(static_cast<UChar32>(c));
}

bool is_alnum(char32_t c) {
  return (U_GET_GC_MASK(static_cast<UChar32>(c)) & (U_GC_L_MASK | U_GC_N_MASK)) != 0;
}

bool is_upper(char32_t c) {
  return u_isUUppercase(static_cast<UChar32>(c));
}

bool is_lower(char32_t c) {
  return u_isULowercase(static_cast<UChar32>(c));
}

int digit_value(char32_t c) {
  return is_digit(c) ? u_charDigitValue(static_cast<UChar32>(c)) : -1;
}

std::optional<Offset> find(TextView text, TextView part, Offset from) {
  const auto position = text.find(part, std::max<Offset>(from, 0));
  if (position == TextView::npos) return std::nullopt;
  return static_cast<Offset>(position);
}

std::optional<Offset> find_last(TextView text, TextView part) {
  const auto position = text.rfind(part);
  if (position == TextView::npos) return std::nullopt;
  return static_cast<Offset>(position);
}

TextView trim(TextView text) {
  return trim_right(trim_left(text));
}

TextView trim_left(TextView text) {
  while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
  return text;
}

TextView trim_right(TextView text) {
  while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
  return text;
}

TextView trim(TextView text, TextView characters) {
  while (!text.empty() && is_one_of(text.front(), characters)) text.remove_prefix(1);
  while (!text.empty() && is_one_of(text.back(), characters)) text.remove_suffix(1);
  return text;
}

Range trim_range(TextView text, Range range) {
  while (!range.empty() && is_space(char_at(text, range.start))) ++range.start;
  while (!range.empty() && is_space(char_at(text, range.end - 1))) --range.end;
  return range;
}

Text compact(TextView text) {
  return remove_if(text, is_space);
}

Text remove_chars(TextView text, TextView characters) {
  return remove_if(text, [&](char32_t c) { return is_one_of(c, characters); });
}

Text replace_all(TextView text, TextView from, TextView to) {
  if (from.empty()) return Text(text);
  Text result;
  Offset done = 0;
  while (const auto position = find(text, from, done)) {
    result.append(slice(text, done, *position)).append(to);
    done = *position + length(from);
  }
  return result.append(slice_from(text, done));
}

Text to_half_width(TextView text) {
  Text result(text);
  for (char32_t& c : result) c = to_half_width(c);
  return result;
}

Text to_simplified(TextView text) {
  static const std::unordered_map<char32_t, char32_t> forms = simplified_forms();
  Text result(text);
  for (char32_t& c : result) {
    if (const auto form = forms.find(c); form != forms.end()) c = form->second;
  }
  return result;
}

Text casefold(TextView text) {
  return from_icu(to_icu(text).foldCase());
}

Text to_lower(TextView text) {
  return from_icu(to_icu(text).toLower(icu::Locale::getRoot()));
}

Text to_upper(TextView text) {
  return from_icu(to_icu(text).toUpper(icu::Locale::getRoot()));
}

Ranges split_ranges(TextView text, TextView separators) {
  Ranges result;
  Offset start = 0;
  for (Offset i = 0; i < length(text); ++i) {
    if (!is_one_of(text[i], separators)) continue;
    result.push_back({start, i});
    start = i + 1;
  }
  result.push_back({start, length(text)});
  return result;
}

std::vector<TextView> split(TextView text, TextView separators) {
  std::vector<TextView> result;
  for (const Range range : split_ranges(text, separators)) result.push_back(slice(text, range));
  return result;
}

std::optional<std::int64_t> parse_integer(TextView text) {
  text = trim(text);
  const bool negative = text.starts_with(U'-');
  if (negative || text.starts_with(U'+')) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;

  constexpr auto largest = std::numeric_limits<std::int64_t>::max();
  std::int64_t value = 0;
  for (const char32_t c : text) {
    const int digit = digit_value(c);
    if (digit < 0) return std::nullopt;
    value = value > (largest - digit) / 10 ? largest : value * 10 + digit;
  }
  return negative ? -value : value;
}

Text integer_text(std::int64_t value) {
  const std::string digits = std::to_string(value);
  return {digits.begin(), digits.end()};
}

Text from_utf8(std::string_view bytes) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  Text result;
  for (std::size_t i = 0; i < bytes.size();) {
    UChar32 c = 0;
    U8_NEXT_OR_FFFD(data, i, bytes.size(), c);
    result.push_back(static_cast<char32_t>(c));
  }
  return result;
}

std::string to_utf8(TextView text) {
  std::string result(text.size() * U8_MAX_LENGTH, '\0');
  std::size_t size = 0;
  for (const char32_t c : text) U8_APPEND_UNSAFE(result, size, c);
  result.resize(size);
  return result;
}

std::string trim_utf8(std::string_view bytes) {
  return to_utf8(trim(from_utf8(bytes)));
}

std::optional<Text> decode(std::string_view bytes, const char* encoding) {
  if (bytes.empty()) return Text();
  if (bytes.size() > std::numeric_limits<int32_t>::max()) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  const icu::LocalUConverterPointer converter(ucnv_open(encoding, &status));
  ucnv_setToUCallBack(converter.getAlias(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  const icu::UnicodeString text(bytes.data(), static_cast<int32_t>(bytes.size()), converter.getAlias(),
                                status);
  if (U_FAILURE(status)) return std::nullopt;
  return from_icu(text);
}

}  // namespace velmora
