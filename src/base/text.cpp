/*
 * Implements the engine's text functions: character classes, searching, trimming, splitting, case
 * and script conversion, integers and encodings. Work that needs Unicode data goes to ICU, with
 * to_icu and from_icu converting between UTF-32 and ICU's UTF-16 strings. Functions that return a
 * TextView point into the caller's text, while those that return a Text build a new one. The only
 * lasting state is the pair of tables that to_simplified builds on its first call and then just
 * reads.
 */
#include "base/text.h"

#include <unicode/locid.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <array>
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
    // An ICU string can hold an unpaired surrogate, which a Text must not.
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

// Whether a character belongs to GB 2312, the set of simplified texts.
class SimplifiedSet {
public:
  SimplifiedSet() : converter_(ucnv_open("GB2312", &status_)) {
    // With the stop callback, a character the set lacks makes the conversion fail, and contains
    // reads its answer from that status. ICU's default would write a substitute and report
    // success.
    ucnv_setFromUCallBack(converter_.getAlias(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                          &status_);
    if (U_FAILURE(status_)) throw std::logic_error("ICU lacks the GB 2312 converter");
  }

  bool contains(char32_t c) {
    const icu::UnicodeString character(static_cast<UChar32>(c));
    std::array<char, 8> bytes;
    UErrorCode status = U_ZERO_ERROR;
    ucnv_resetFromUnicode(converter_.getAlias());
    ucnv_fromUChars(converter_.getAlias(), bytes.data(), bytes.size(), character.getBuffer(),
                    character.length(), &status);
    return U_SUCCESS(status);
  }

private:
  // Must stay declared before converter_, whose initializer writes an ICU error here; in the other
  // order this initializer would run later and erase that error.
  UErrorCode status_ = U_ZERO_ERROR;
  icu::LocalUConverterPointer converter_;
};

using Forms = std::unordered_map<char32_t, char32_t>;

struct SimplifiedForms {
  Forms traditional;  // 號 and 臺, which no simplified text writes
  Forms shared;       // 於 and 後, which simplified texts write too, for a surname or 皇后
};

// Each of `characters` as the transform reads it alone, where that is one other character.
Forms transformed_alone(const char* transform_id, const Text& characters) {
  UErrorCode status = U_ZERO_ERROR;
  const std::unique_ptr<icu::Transliterator> transform(
      icu::Transliterator::createInstance(transform_id, UTRANS_FORWARD, status));
  if (U_FAILURE(status)) throw std::logic_error(std::string("ICU lacks the transform ") + transform_id);
  // A character on each line, so that the transform cannot read a phrase.
  Text lines;
  for (const char32_t c : characters) lines.append({c, U'\n'});
  icu::UnicodeString subject = to_icu(lines);
  transform->transliterate(subject);
  const Text result = from_icu(subject);
  const std::vector<TextView> read = split(result, U"\n");
  Forms forms;
  // Line i holds the reading of character i. The line feed after the last character leaves one
  // extra empty stretch in `read`, so both sizes bound the loop.
  for (std::size_t i = 0; i < read.size() && i < characters.size(); ++i) {
    if (read[i].size() == 1 && read[i][0] != characters[i]) forms.emplace(characters[i], read[i][0]);
  }
  return forms;
}

// All the traditional forms lie in the ranges below. Of those in GB 2312, the transform reads a few wrongly
// alone (俱 of 俱乐部 as 具, 阪 of 大阪 as 坂): only one that its simplified form would become again counts.
SimplifiedForms simplified_forms() {
  Text ideographs;
  for (const auto& [first, last] : {std::pair{U'\u3400', U'\u9FFF'}, std::pair{U'\uF900', U'\uFAFF'}}) {
    for (char32_t c = first; c <= last; ++c) ideographs.push_back(c);
  }
  SimplifiedSet simplified;
  SimplifiedForms forms;
  Text shared;
  for (const auto& [traditional, form] : transformed_alone("Traditional-Simplified", ideographs)) {
    // A character outside GB 2312 marks a text as traditional and can be folded at once. One
    // inside it may be meant as written, so it goes to the table that to_simplified applies only
    // on further evidence.
    if (!simplified.contains(traditional)) {
      forms.traditional.emplace(traditional, form);
    } else {
      forms.shared.emplace(traditional, form);
      shared.push_back(form);
    }
  }
  const Forms back = transformed_alone("Simplified-Traditional", shared);
  std::erase_if(forms.shared, [&](const auto& entry) {
    const auto again = back.find(entry.second);
    // A form missing from `back` did not become another single character, so its entry goes too.
    return again == back.end() || again->second != entry.first;
  });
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
  // Wider than is_letter or is_digit together, since it takes the whole number category: ² passes
  // here but is not a digit.
  return (U_GET_GC_MASK(static_cast<UChar32>(c)) & (U_GC_L_MASK | U_GC_N_MASK)) != 0;
}

bool is_upper(char32_t c) {
  // Tests the Uppercase property rather than the letter category, so the Roman numeral Ⅷ passes
  // too.
  return u_isUUppercase(static_cast<UChar32>(c));
}

bool is_lower(char32_t c) {
  return u_isULowercase(static_cast<UChar32>(c));
}

int digit_value(char32_t c) {
  // The full-width ３ gives 3, while 三 and ² give -1.
  return is_digit(c) ? u_charDigitValue(static_cast<UChar32>(c)) : -1;
}

std::optional<Offset> find(TextView text, TextView part, Offset from) {
  // A negative `from` would turn into a huge unsigned position, so it is raised to 0. One past the
  // end finds nothing.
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

// char_at gives U+0000 outside the text, which is no space, so a bound out there stops its loop. A
// range {2, 5} of blanks alone becomes {5, 5}.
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
  // An empty `from` would be found at `done` again and again without moving it, and the loop would
  // not end.
  if (from.empty()) return Text(text);
  Text result;
  Offset done = 0;
  while (const auto position = find(text, from, done)) {
    result.append(slice(text, done, *position)).append(to);
    // The search resumes behind the match in the source, so inserted text is not searched: "aaa"
    // with "aa" replaced by "b" gives "ba".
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
  // Built once, under the language's lock for local statics. If building throws, the next call
  // tries again.
  static const SimplifiedForms forms = simplified_forms();
  const auto fold = [](char32_t& c, const Forms& table) {
    const auto form = table.find(c);
    if (form != table.end()) c = form->second;
    return form != table.end();
  };
  Text result(text);
  Offset traditional = 0;
  Offset ideographs = 0;
  for (char32_t& c : result) {
    traditional += fold(c, forms.traditional);
    ideographs += is_han(c);
  }
  // A text written in traditional characters, not one that quotes a name in them.
  if (traditional * 10 >= ideographs && traditional > 0) {
    // Reached when at least one in ten ideographs was folded above: 2 of 20 is enough, 1 of 20 is
    // not. The test for more than zero keeps out texts where nothing was folded, such as one
    // without ideographs, where 0 >= 0 would hold.
    for (char32_t& c : result) fold(c, forms.shared);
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

// With n separators there are n + 1 ranges, so even an empty text yields one. "a,,b" split at the
// comma gives {0, 1}, {2, 2} and {3, 4}.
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
  // Only one sign is taken, and no blank may follow it: "+-5" and "- 5" both fail at the digit
  // test below.
  if (negative || text.starts_with(U'+')) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;

  constexpr auto largest = std::numeric_limits<std::int64_t>::max();
  std::int64_t value = 0;
  for (const char32_t c : text) {
    const int digit = digit_value(c);
    if (digit < 0) return std::nullopt;
    // The comparison is made before multiplying, so nothing overflows. Once at `largest` the value
    // stays there, but the loop goes on, so that a later character that is no digit still rejects
    // the text.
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
    // Moves i past the bytes it reads, which is why the loop has no step of its own.
    U8_NEXT_OR_FFFD(data, i, bytes.size(), c);
    result.push_back(static_cast<char32_t>(c));
  }
  return result;
}

std::string to_utf8(TextView text) {
  // Room for the longest encoding of each code point, since the append macro below checks neither
  // bounds nor validity; the surplus is cut off afterwards.
  std::string result(text.size() * U8_MAX_LENGTH, '\0');
  std::size_t size = 0;
  for (const char32_t c : text) U8_APPEND_UNSAFE(result, size, c);
  result.resize(size);
  return result;
}

std::string trim_utf8(std::string_view bytes) {
  // Decoding first lets trim see blanks of several bytes, such as U+3000. Ill-formed bytes
  // anywhere in the text come back as U+FFFD.
  return to_utf8(trim(from_utf8(bytes)));
}

std::optional<Text> decode(std::string_view bytes, const char* encoding) {
  // Returns before a converter is opened, so an empty input succeeds whatever the encoding name.
  if (bytes.empty()) return Text();
  // ICU takes lengths as int32_t, so a larger size would not survive the cast below.
  if (bytes.size() > std::numeric_limits<int32_t>::max()) return std::nullopt;
  UErrorCode status = U_ZERO_ERROR;
  const icu::LocalUConverterPointer converter(ucnv_open(encoding, &status));
  // Without the stop callback, ICU would replace ill-formed bytes and report success. An unknown
  // encoding also ends in nothing, because ICU calls do no work once `status` holds a failure.
  ucnv_setToUCallBack(converter.getAlias(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  const icu::UnicodeString text(bytes.data(), static_cast<int32_t>(bytes.size()), converter.getAlias(),
                                status);
  if (U_FAILURE(status)) return std::nullopt;
  return from_icu(text);
}

}  // namespace velmora
