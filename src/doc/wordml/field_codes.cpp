/*
 * Splits a field's instruction into ranges that may be rewritten, and finds the percent escapes in
 * those that are links. The keyword is read first; together with the last switch it decides
 * whether a token is prose, a name or a format to leave out. Ranges and edits count from the start
 * of the text passed in, which is why matches found in a slice are shifted.
 */
#include "doc/wordml/field_codes.h"

#include "base/regex.h"
#include "doc/undeclared_encoding.h"

namespace velmora::wordml {
namespace {

const Regex RE_KEYWORD{UR"(\s*([A-Za-z]+(?=[\s"\\]|$)|=))"};
// "C:\\a b.docx", \h, or a bare word.
const Regex RE_TOKEN{UR"re("((?:\\.|[^"\\])*+)"?|(\\(?:[@#*!]|[A-Za-z]+))|((?:\\\\|[^\s"\\])++))re"};

// mailto:a, ../a or a.doc
const Regex RE_LINK_SIGN{UR"([:/\\]|\.[A-Za-z])"};
// %E5%BC%A0, but no escape of a control character, a quote or a backslash, which would break the instruction.
const Regex RE_ESCAPES{UR"((?i)(?:%(?!22|5C)[2-9A-F][0-9A-F])+)"};

constexpr TextView FORMAT_SWITCHES[] = {U"\\@", U"\\#", U"\\*"};
constexpr TextView FIELDS_OF_NAMES[] = {U"REF",   U"PAGEREF",     U"NOTEREF",    U"STYLEREF",
                                        U"SEQ",   U"TOC",         U"SYMBOL",     U"ADVANCE",
                                        U"EMBED", U"DOCPROPERTY", U"DOCVARIABLE"};
constexpr TextView FIELDS_LED_BY_A_NAME[] = {U"SET",         U"ASK",        U"MERGEFIELD",
                                             U"MACROBUTTON", U"GOTOBUTTON", U"LINK"};

}  // namespace

// HYPERLINK "a.doc" \l "b" gives a.doc as prose and b as a name, because \l comes just before it.
// MERGEFIELD c \b "d" gives c as a name and d as prose, because the lead ends with the first
// argument.
FieldArguments parse_field_arguments(TextView instruction) {
  const Match opening = RE_KEYWORD.match(instruction);
  const Text keyword = opening ? to_upper(opening.text(1)) : Text();
  // Without a keyword, reading starts at 0 and the arguments count as prose.
  const Offset start = opening ? opening.end() : 0;

  FieldArguments arguments;
  bool leading = equals_any(keyword, FIELDS_LED_BY_A_NAME);
  TextView last_switch;
  for (const Match& token : RE_TOKEN.find_all(slice_from(instruction, start))) {
    if (!token.has(2) && !equals_any(last_switch, FORMAT_SWITCHES)) {
      const bool is_name = leading || equals_any(keyword, FIELDS_OF_NAMES) ||
                           (keyword == U"HYPERLINK" && last_switch == U"\\l");
      (is_name ? arguments.names : arguments.prose)
          .push_back(token.range(token.has(1) ? 1 : 3).shifted(start));
      leading = false;
    }
    last_switch = token.text(2);
  }
  return arguments;
}

Edits unescape_links(TextView arguments) {
  Edits edits;
  for (const Range line : split_ranges(arguments, U"\n")) {
    const TextView argument = slice(arguments, line);
    if (!RE_LINK_SIGN.found_in(argument)) continue;
    for (const Match& escapes : RE_ESCAPES.find_all(argument)) {
      // With "a" on the first line and mailto:%41 on the second, the escape lies at 7 to 10 of its
      // line, and the edit at 9 to 12.
      edits.push_back({escapes.range().shifted(line.start), without_percent_escapes(escapes.text())});
    }
  }
  return edits;
}

}  // namespace velmora::wordml
