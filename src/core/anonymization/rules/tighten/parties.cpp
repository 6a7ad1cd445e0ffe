/*
 * Cuts organisation spans that have swallowed a verb phrase, an alias definition or a second
 * party, and lengthens those that stop short of a doubled 公司. Shortening has one danger, that
 * another company in the removed part loses its mask, so the cuts go through
 * `cut_keeping_companies`, which keeps the head and has `companies_in` search the rest. Offsets
 * inside a fragment count from the start of its span and become text positions through `narrowed`.
 * The three passes at the end share no state and apply one helper each to the organisation spans.
 */
#include "core/anonymization/rules/tighten/parties.h"

#include "base/regex.h"
#include "core/anonymization/rules/party_labels.h"
#include "core/anonymization/rules/tighten/rewrite.h"
#include "core/anonymization/rules/tighten/tighten.h"

namespace velmora::rules {
namespace {

// One character of a name, without a quantifier, so that each use can append its own. Brackets are
// left out; `RE_NEXT_COMPANY` admits one bracketed part separately.
constexpr TextView NAME_CHARACTER = UR"([\u4e00-\u9fffA-Za-z0-9·])";
constexpr TextView LIMITED_SUFFIX = U"(?:有限责任公司|股份有限公司|有限公司)(?:公司)?";

// 某某科技有限公司
const Regex RE_ZH_PARTY_COMPANY_HEAD{concat(UR"([\u4e00-\u9fff]{2,28})", LIMITED_SUFFIX)};
// In group 1, the 华星（北京）科技有限公司 or 华星集团 after any conjunction. 和 also begins names, so it is
// a conjunction only right after another name or its bracket.
const Regex RE_NEXT_COMPANY{concat(UR"((?:(?<=[司团厂院所学）)])和|以及|以下简称|下称|[给向与及将或])?+()",
                                   NAME_CHARACTER, UR"({2,28}?(?:[（(][^（）()]{1,20}[）)])", NAME_CHARACTER,
                                   U"{0,24}?)?", LIMITED_SUFFIX, U"|", NAME_CHARACTER,
                                   U"{2,28}?(?:公司|集团|大学|学院|医院|研究院|研究所))")};
// 其关联公司, 任何子公司
const Regex RE_GENERIC_REFERENCE{U"[其该本贵各的]|关联|任何|[甲乙对双]方|^.{0,2}[子母]公司"};

const Regex RE_ZH_OVERMERGED_ORG_VERB_TAIL{
    UR"(泄露给|披露的现有技术|指派的研发人员|透露给|保证其研发人员|不将对方的|均应|无偿许可|)"
    UR"(将该等合作开发成果)"};

const Regex RE_ALIAS_CUE{UR"((?:以下简称|下称))"};
constexpr TextView ORG_ENDING =
    U"(?:学院|大学|学校|中学|小学|医院|研究院|研究所|中心|集团|有限责任公司|股份有限公司|有限公司|公司)";
// The 某某大学 of 某某大学东校区.
const Regex RE_NAME_BEFORE_CAMPUS{concat(U".+?", ORG_ENDING, U"(?=[北南东西]?校区)")};
const Regex RE_ORG_ENDING_AT_END{concat(ORG_ENDING, U"$")};

// Each verb phrase is a border between parties. 华星科技有限公司透露给远东科技有限公司 is searched before and after
// 透露给, so no name can run across it, and a span without any company in it yields nothing.
Spans party_company_heads_in_frag(TextView text, const Span& span) {
  Spans heads;
  Offset start = 0;
  for (const Range marker : RE_ZH_OVERMERGED_ORG_VERB_TAIL.find_ranges(slice(text, span))) {
    append(heads, companies_in(text, narrowed(span, Range{start, marker.start})));
    start = marker.end;
  }
  // The stretch after the last phrase has no marker to close it, so it is searched outside the
  // loop.
  append(heads, companies_in(text, narrowed(span, Range{start, span.length()})));
  return heads;
}

Spans split_overmerged(TextView text, const Span& span) {
  const TextView frag = slice(text, span);
  if (RE_ZH_OVERMERGED_ORG_VERB_TAIL.found_in(frag)) return party_company_heads_in_frag(text, span);
  const Text name = compact(frag);
  if (name == U"其关联公司") return {};
  if (!name.starts_with(U"若")) return {span};
  // A later match is only the end of a name, as in 若华星（北京）科技有限公司.
  const Match head = RE_ZH_PARTY_COMPANY_HEAD.search(frag);
  if (!head || head.start() > 1) return {span};
  // The narrowed span begins at the head, so the count to keep is the head's own length and not
  // its end within `frag`.
  return cut_keeping_companies(text, narrowed(span, Range{head.start(), length(frag)}),
                               head.range().length());
}

Span extend_doubled_suffix(TextView text, Span span) {
  // 股份有限公司 needs no entry of its own because it ends with 有限公司; 有限责任公司 does not, and is listed.
  if (right_of(text, span, 2) == U"公司" &&
      ends_with_any(slice(text, span), {U"有限责任公司", U"有限公司"})) {
    span.end += 2;
  }
  return span;
}

Spans tighten_labelled_party(TextView text, const Span& span) {
  if (!party_org_left_prefix_matches(left_of(text, span, 40))) return {span};
  TextView name = slice(text, span);
  name = slice(name, 0, alias_definition_start(name).value_or(length(name)));
  if (const Match campus = RE_NAME_BEFORE_CAMPUS.match(name)) name = campus.text();
  const std::size_t comma = name.find_first_of(U",，");
  // In 华星公司，住所地 the comma is at 4 and 公司 stands right before it, so the name ends there. A comma
  // that comes earlier, or after something other than an organisation's ending, is left in the
  // name.
  if (comma != TextView::npos && comma >= 4 && RE_ORG_ENDING_AT_END.found_in(trim(name.substr(0, comma)))) {
    name = name.substr(0, comma);
  }
  // The cuts above take text from the end only, so `name` still begins where the span does and its
  // length can serve as the count.
  return cut_keeping_companies(text, span, length(name));
}

}  // namespace

std::optional<Offset> alias_definition_start(TextView frag) {
  const Match cue = RE_ALIAS_CUE.search(frag);
  if (!cue || cue.start() < 2) return std::nullopt;
  std::vector<Offset> open;
  // In 华星(北京)有限公司（以下简称 the bracket at 2 is closed at 5, and the one at 10 is still open at the
  // cue, so the answer is 10. Starting at 2 keeps at least two characters for the name, and a
  // closing bracket without a partner is ignored.
  for (Offset i = 2; i < cue.start(); ++i) {
    if (is_one_of(frag[i], U"（(")) open.push_back(i);
    if (is_one_of(frag[i], U"）)") && !open.empty()) open.pop_back();
  }
  return open.empty() ? cue.start() : open.front();
}

Spans companies_in(TextView text, const Span& stretch) {
  Spans companies;
  // The pattern looks behind the stretch, but must not run past its end.
  const TextView subject = slice(text, 0, stretch.end);
  // `subject` starts at the beginning of the text, so the matches are already text positions and
  // need no shift by the start of `stretch`.
  for (Match match = RE_NEXT_COMPANY.search(subject, stretch.start); match;
       match = RE_NEXT_COMPANY.search(subject, match.end())) {
    // A name with 有限 is taken as a real company even if it contains a word of the generic pattern:
    // 贵州华星有限公司 stays despite its 贵, while 其关联公司 is left out.
    if (contains(match.text(1), U"有限") || !RE_GENERIC_REFERENCE.found_in(match.text(1))) {
      companies.push_back(stretch.with_range(match.range(1)));
    }
  }
  return companies;
}

// The first part is returned without a check, whatever it contains; the caller answers for `count`
// being a sensible end of a name within the span.
Spans cut_keeping_companies(TextView text, const Span& span, Offset count) {
  Spans parts{narrowed(span, Range{0, count})};
  append(parts, companies_in(text, narrowed(span, Range{count, span.length()})));
  return parts;
}

Spans split_zh_overmerged_party_org_spans(TextView text, const Spans& spans) {
  return rewritten(text, spans, {Entity::Organization}, split_overmerged);
}

Spans extend_zh_ltd_duplicate_company_suffix(TextView text, const Spans& spans) {
  return rewritten(text, spans, {Entity::Organization}, extend_doubled_suffix);
}

Spans tighten_party_labeled_org_spans(TextView text, const Spans& spans) {
  return rewritten(text, spans, {Entity::Organization}, tighten_labelled_party);
}

}  // namespace velmora::rules
