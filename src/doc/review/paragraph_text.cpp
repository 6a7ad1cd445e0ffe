/*
 * Judges by wording alone whether a text opens a paragraph or breaks off in the middle, and joins
 * wrapped pieces into one line.
 */
#include "doc/review/paragraph_text.h"

#include "base/regex.h"

namespace velmora::review {
namespace {

// 第十二条, 3.2.1, （一）, 1、 and 附件二
const Regex PARA_START_RE{
    UR"(^(?:第\s*[0-9一二三四五六七八九十百千零〇两]+\s*条|\d+(?:\.\d+)+\b|)"
    UR"([（(]\s*[0-9一二三四五六七八九十]+\s*[）)]|[0-9一二三四五六七八九十]+\s*[、．.]|)"
    UR"(附件\s*[一二三四五六七八九十\d]+))"};
constexpr TextView CLOSING_MARKS = U"\"'》」）";

}  // namespace

bool looks_like_paragraph_start(TextView text) {
  const TextView trimmed = trim(text);
  // Only the first line counts, so a number further down in a box does not make it a new clause.
  return PARA_START_RE.matches_start(trimmed.substr(0, trimmed.find(U'\n')));
}

// A closing quotation mark or bracket counts as an end, as does a full stop. Blank text is not
// incomplete.
bool paragraph_ends_incomplete(TextView text) {
  const TextView trimmed = trim_right(text);
  return !trimmed.empty() && !is_one_of(trimmed.back(), SENTENCE_END_CHARS) &&
         !is_one_of(trimmed.back(), CLOSING_MARKS);
}

// The seam between the two pieces is treated like any line break within them: 合同 and 条款 give 合同条款.
Text join_wrapped_text(TextView left, TextView right) {
  Text joined;
  for (const TextView piece : {trim_right(left), trim_left(right)}) {
    for (const TextView line : split(piece, U"\n")) {
      // The cells of a table row come as lines, and 12 beside 3000 must not read 123000.
      if (!joined.empty() && is_ascii_alnum(joined.back()) && is_ascii_alnum(char_at(line, 0)))
        joined += U' ';
      joined += line;
    }
  }
  return joined;
}

}  // namespace velmora::review
