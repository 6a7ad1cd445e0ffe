// Standards authorities and working groups, which a contract cites but seldom has for a party.
#include "core/anonymization/rules/entity_scope/entity_scope.h"
#include "core/anonymization/rules/standards_body_party.h"

namespace velmora::rules {

// Stands outside the unnamed namespace because the alias rules also match compacted short names
// against it.
const Regex RE_NON_SENSITIVE_STD_AUTHORITY_CN{UR"(^(?:中华人民共和国)?标准化(?:政府)?机构$)"};

namespace {

// "国家标准"指由|中国标准化委员会|批准和公布的标准
const Regex RE_CN_STD_AUTHORITY_LEGAL_DEF_CTX{
    UR"((?:国家标准|行业标准|标准化法|标准化政府机构|标准化机构|批准和公布|中华人民共和国国家|)"
    UR"(部级标准化))"};
const Regex RE_CN_STD_AUTHORITY_BODY{
    UR"(^(?:(?:中国)?(?:国家)?标准化委员(?:会)?|中国标准化委员(?:会)?|中国标准化|)"
    UR"((?:中华人民共和国)?信息产业部科学技术司|部级标准化机构)$)"};
// （1）由
const Regex RE_ITEM_OPENER{UR"(^(?:[（(]?\d+[)）])?由?)"};

constexpr TextView CN_AVS_ORG_SIGNATURE_SUBSTRING = U"数字音视频编解码";
const Text CN_AVS_ORG_WORKGROUP_BODY = concat(CN_AVS_ORG_SIGNATURE_SUBSTRING, U"技术标准工作组");
const Regex RE_PARTY_QUALIFIER{UR"((?i)\bof\s+china\b|\(\s*avs\s*\)|（\s*avs\s*）)"};
const Regex RE_AVS{UR"((?i)\bAVS\b)"};
const Regex RE_EN_WORKGROUP_WORD{UR"((?i)\bworking\s+group\b|\bwork\s+group\b|\bworkgroup\b|\bsubgroup\b)"};
// The workgroup by its full name, or by the bare word.
const Regex RE_CN_WORKGROUP_TERM{concat(U"^(?:", CN_AVS_ORG_WORKGROUP_BODY, U"|工作组)$")};
const Regex RE_EN_WORKGROUP_TERM{
    UR"((?i)^(?:(?:the\s+)?audio\s*video\s*coding\s*standard\s*work(?:ing)?\s*group|)"
    UR"((?:the\s+)?work(?:ing)?\s*group)$)"};
const Regex RE_CN_GENERIC_WORKGROUP{UR"(^[\u4e00-\u9fffA-Za-z0-9·（）()\-]{0,48}工作组$)"};
const Regex RE_EN_GENERIC_WORKGROUP{
    UR"((?i)^(?:[A-Za-z0-9][A-Za-z0-9\-\s/&]{0,64}\s+)?(?:working\s+group|work\s+group|workgroup|)"
    UR"(task\s+force|committee|panel|team)$)"};
// What may stand before "Committee" or "Team" without naming anybody.
const Regex RE_EN_GENERIC_LEAD_IN{
    UR"((?i)(?:(?:the|an?|joint|steering|technical|project|audit|advisory|executive|management|review|)"
    UR"(support|expert|arbitration|standards?|work|working|task)\s+)*\w+)"};

}  // namespace

// Tells whether the span is a standards body that a legal definition merely cites: the name must
// look like such a body, and the wording in or around it must be that of a definition.
bool is_cn_standards_authority_in_legal_definition_not_org(TextView text, Range range) {
  const Text name = compact(slice(text, range));
  // Every part of the opener is optional, so the search succeeds at offset 0 even where there is
  // nothing to cut. （1）由中国标准化委员会 leaves 中国标准化委员会.
  const TextView body = slice_from(name, RE_ITEM_OPENER.search(name).end());
  // The name is put back between its two sides, so a context word inside it counts: 部级标准化机构 brings
  // its own 部级标准化. 中国标准化委员会 holds none and needs one, such as 国家标准, within 64 characters.
  return (RE_CN_STD_AUTHORITY_BODY.matches(body) || ends_with_any(body, {U"标准化委员", U"标准化委员会"})) &&
         RE_CN_STD_AUTHORITY_LEGAL_DEF_CTX.found_in(
             concat(left_of(text, range, 64), name, right_of(text, range, 64)));
}

bool contains_non_sensitive_avs_or_workgroup(TextView frag) {
  const Text name = compact(frag);
  // A key alone does not protect the fragment; it also needs the full Chinese workgroup name or a
  // mark such as "of China" or "(AVS)". This must come before the AVS test, which would otherwise
  // claim "(AVS)".
  if (standards_body_party_canonical_org_key_from_span_text(frag) &&
      (contains(name, CN_AVS_ORG_WORKGROUP_BODY) || RE_PARTY_QUALIFIER.found_in(frag))) {
    return false;
  }
  if (RE_AVS.found_in(frag)) return true;
  // A Chinese group word settles the answer here, so the English words below are not tried: 专题组 is
  // generic, but a name with 数字音视频编解码 is not.
  if (contains_any(name, {U"工作组", U"专题组", U"子组"}))
    return !contains(name, CN_AVS_ORG_SIGNATURE_SUBSTRING);
  return RE_EN_WORKGROUP_WORD.found_in(frag);
}

bool is_generic_workgroup(TextView frag) {
  const Text term = en_org_frag_without_wrapping_quotes(frag);
  // The bare word and the full name share this branch, and the key lookup tells them apart. It
  // gets the term without its quotes.
  if (RE_CN_WORKGROUP_TERM.matches(term) || RE_EN_WORKGROUP_TERM.matches(term)) {
    return !standards_body_party_canonical_org_key_from_span_text(term);
  }
  if (RE_CN_GENERIC_WORKGROUP.matches(term)) return !contains(term, CN_AVS_ORG_SIGNATURE_SUBSTRING);
  // The first pattern accepts nearly any words before the group noun, the second just the listed
  // ones. "Joint Steering Committee" passes both; "Falcon Team" fails the second and stays a name.
  return RE_EN_GENERIC_WORKGROUP.matches(term) && RE_EN_GENERIC_LEAD_IN.matches(term);
}

}  // namespace velmora::rules
