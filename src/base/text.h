// Engine text is UTF-32, so an offset is a code point. UTF-8 and QString appear only at the edges.
// Everything here is pure, and nothing reads out of range whatever offsets it is given.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// Always valid Unicode: the decoders replace what is not, and Regex relies on that.
using Text = std::u32string;
using TextView = std::u32string_view;

// Signed, so that `start - 40` is merely negative.
using Offset = std::ptrdiff_t;

// Half-open. Ranges that only touch do not overlap.
struct Range {
  Offset start = 0;
  Offset end = 0;

  constexpr Offset length() const { return end - start; }
  constexpr bool empty() const { return end <= start; }
  constexpr bool overlaps(Range other) const { return start < other.end && other.start < end; }
  constexpr bool covers(Range other) const { return start <= other.start && other.end <= end; }
  constexpr Range shifted(Offset by) const { return {start + by, end + by}; }
  friend constexpr auto operator<=>(Range, Range) = default;
};
using Ranges = std::vector<Range>;

// Slices. All clamp to the text, and a reversed range is empty.

constexpr Offset length(TextView text) {
  return static_cast<Offset>(text.size());
}
constexpr TextView slice(TextView text, Offset start, Offset end) {
  start = std::clamp<Offset>(start, 0, length(text));
  return text.substr(start, std::clamp(end, start, length(text)) - start);
}
constexpr TextView slice(TextView text, Range range) {
  return slice(text, range.start, range.end);
}
constexpr TextView slice_from(TextView text, Offset start) {
  return slice(text, start, length(text));
}
// Up to `count` characters that end at `position`, and that begin there.
constexpr TextView before(TextView text, Offset position, Offset count) {
  return slice(text, position - count, position);
}
constexpr TextView after(TextView text, Offset position, Offset count) {
  return slice(text, position, position + count);
}
// The windows beside a range, and both with the range between them.
constexpr TextView left_of(TextView text, Range range, Offset count) {
  return before(text, range.start, count);
}
constexpr TextView right_of(TextView text, Range range, Offset count) {
  return after(text, range.end, count);
}
constexpr TextView around(TextView text, Range range, Offset left, Offset right) {
  return slice(text, range.start - left, range.end + right);
}
// U+0000 outside the text.
constexpr char32_t char_at(TextView text, Offset position) {
  return position >= 0 && position < length(text) ? text[position] : U'\0';
}

// Characters.

// Exactly what \s matches in a Regex.
constexpr bool is_space(char32_t c) {
  if (c < 0x80) return c == U' ' || (c >= 0x09 && c <= 0x0D);
  return c == 0x85 || c == 0xA0 || c == 0x1680 || c == 0x180E || (c >= 0x2000 && c <= 0x200A) ||
         c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}
constexpr bool is_han(char32_t c) {
  return c >= 0x4E00 && c <= 0x9FFF;
}
constexpr bool is_ascii_digit(char32_t c) {
  return c >= U'0' && c <= U'9';
}
constexpr bool is_ascii_letter(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}
constexpr bool is_ascii_alnum(char32_t c) {
  return is_ascii_digit(c) || is_ascii_letter(c);
}
constexpr bool is_one_of(char32_t c, TextView characters) {
  return characters.find(c) != TextView::npos;
}
// Full-width ASCII and the ideographic space as ASCII; any other character as it is.
constexpr char32_t to_half_width(char32_t c) {
  if (c >= 0xFF01 && c <= 0xFF5E) return c - 0xFEE0;
  return c == 0x3000 ? U' ' : c;
}
// By Unicode's properties, in any script.
bool is_digit(char32_t c);
bool is_letter(char32_t c);
bool is_alnum(char32_t c);
bool is_upper(char32_t c);
bool is_lower(char32_t c);
// 0 to 9, or -1 for a character that is no decimal digit.
int digit_value(char32_t c);

// Searching.

// A short list of words written in place: contains_any(text, {U"甲方", U"乙方"}). The functions that take
// one also take any other range of texts, such as a constexpr array of TextView.
using Words = std::initializer_list<TextView>;

constexpr bool contains(TextView text, TextView part) {
  return text.find(part) != TextView::npos;
}
constexpr bool contains_any_char(TextView text, TextView characters) {
  return text.find_first_of(characters) != TextView::npos;
}
template <class List = Words>
constexpr bool contains_any(TextView text, const List& words) {
  return std::any_of(std::begin(words), std::end(words), [&](TextView w) { return contains(text, w); });
}
template <class List = Words>
constexpr bool starts_with_any(TextView text, const List& words) {
  return std::any_of(std::begin(words), std::end(words), [&](TextView w) { return text.starts_with(w); });
}
template <class List = Words>
constexpr bool ends_with_any(TextView text, const List& words) {
  return std::any_of(std::begin(words), std::end(words), [&](TextView w) { return text.ends_with(w); });
}
template <class List = Words>
constexpr bool equals_any(TextView text, const List& words) {
  return std::find(std::begin(words), std::end(words), text) != std::end(words);
}
// The offset of the first occurrence at or after `from`, and of the last occurrence.
std::optional<Offset> find(TextView text, TextView part, Offset from = 0);
std::optional<Offset> find_last(TextView text, TextView part);

// Reshaping.

TextView trim(TextView text);
TextView trim_left(TextView text);
TextView trim_right(TextView text);
// Without any of `characters` at either end.
TextView trim(TextView text, TextView characters);
// The range narrowed past the white space at its ends.
Range trim_range(TextView text, Range range);
// Without any white space.
Text compact(TextView text);
Text remove_chars(TextView text, TextView characters);
Text replace_all(TextView text, TextView from, TextView to);
Text to_half_width(TextView text);
// Traditional characters as their simplified forms (號 as 号, 臺 as 台), wherever one character stands for
// one, and in a text written in them also those that simplified texts write as well (於 as 于); any other
// character as it is, so that offsets keep their meaning. Thread-safe. Throws std::logic_error when ICU lacks
// the transform.
Text to_simplified(TextView text);
// Full Unicode case mappings, which can change the length.
Text casefold(TextView text);
Text to_lower(TextView text);
Text to_upper(TextView text);

// The stretches between any of `separators`, empty ones included.
Ranges split_ranges(TextView text, TextView separators);
std::vector<TextView> split(TextView text, TextView separators);

template <class... Parts>
Text concat(const Parts&... parts) {
  Text result;
  ((result += parts), ...);
  return result;
}
template <class List = Words>
Text join(const List& parts, TextView separator) {
  Text result;
  TextView gap;
  for (const auto& part : parts) {
    result.append(gap).append(part);
    gap = separator;
  }
  return result;
}

// Numbers, without the locale.

// Optional blanks and sign around decimal digits of any script; saturates. Nothing for any other text.
std::optional<std::int64_t> parse_integer(TextView text);
Text integer_text(std::int64_t value);

// Encodings.

// Ill-formed bytes become U+FFFD.
Text from_utf8(std::string_view bytes);
std::string to_utf8(TextView text);
// The same as trim, for a text that stays UTF-8.
std::string trim_utf8(std::string_view bytes);
// `encoding` is an ICU name such as "UTF-8" or "GB18030". Nothing when the bytes are ill-formed in it.
std::optional<Text> decode(std::string_view bytes, const char* encoding);

}  // namespace velmora
