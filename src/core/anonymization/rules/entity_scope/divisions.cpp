// Provinces, cities and countries that are named without being part of an address.
#include "base/json.h"
#include "core/anonymization/rules/entity_scope/entity_scope.h"
#include "core/anonymization/rules/postal_address.h"

namespace velmora::rules {

// Declared extern in the header, so it stays outside the unnamed namespace to be the same object.
// It has no word boundaries: one digit anywhere, or "park" within "parking", counts as address
// detail.
const Regex RE_ADDRESS_DETAIL_MARKER{
    UR"((?i)(?:\d|号|路|街|大道|巷|弄|里|栋|幢|单元|室|层|座|村|社区|park|road|street|avenue|lane|)"
    UR"(drive|boulevard|blvd|suite|room|floor|building))"};

namespace {

// 朝阳区, Guangdong Province, 德国, Germany
const Regex RE_CN_GEO_ADMIN_ONLY{
    UR"(^[\u4e00-\u9fff]{1,18}(?:省|市|自治区|特别行政区|自治州|地区|盟|区|县|旗|乡|镇|街道)$)"};
// Matched against `frag`, because `name` has lost the blanks that \s+ needs: "GuangdongProvince"
// would fail.
const Regex RE_EN_GEO_ADMIN_ONLY{
    UR"((?i)^(?:china|people'?s\s+republic\s+of\s+china|hong\s+kong|macau|taiwan|)"
    UR"([A-Za-z][A-Za-z\s\-]{1,30}\s+(?:province|city|district|county|state|region))$)"};
// A test of shape and not a list: whatever Chinese run of up to eleven characters ends in 国
// passes.
const Regex RE_CN_COUNTRY_ONLY{UR"(^[\u4e00-\u9fff]{1,10}国$)"};
// Merely a gate that lets in nearly any short English wording; the list below or a legal cue on
// the left must confirm it.
const Regex RE_EN_COUNTRY_ONLY{UR"((?i)^[A-Za-z][A-Za-z\s\-\.'’]{1,40}$)"};
const Regex RE_EN_COUNTRY_NAME_STRICT{
    UR"((?i)^(?:China|Germany|France|United\s+States|USA|United\s+Kingdom|UK|Japan|Korea|South\s+Korea|)"
    UR"(Canada|Australia|New\s+Zealand|Singapore|Malaysia|Thailand|Vietnam|Philippines|Indonesia|India|)"
    UR"(Brazil|Mexico|Argentina|Chile|South\s+Africa|Israel|Saudi\s+Arabia|UAE|)"
    UR"(United\s+Arab\s+Emirates|Turkey|Russia|Ukraine|Poland|Sweden|Norway|Denmark|Finland|Italy|)"
    UR"(Spain|Portugal|Netherlands|Belgium|Austria|Switzerland|Ireland|Greece|Czech\s+Republic|Romania|)"
    UR"(Hungary|Egypt)$)"};
// The lookahead keeps the 中国 of 中国建设银行 from counting as a region.
const Regex RE_BROAD_REGION{UR"(粤港澳大湾区|中国(?!建设银行)|广东)"};
// The word boundaries keep out longer words such as "mainlander".
const Regex RE_MAINLAND{UR"((?i)\bmainland\b)"};
const Regex RE_AFTER_IN_OR_OF{UR"((?i)\b(?:in|of)\s*$)"};
const Regex RE_AFTER_LAWS_OF{UR"((?i)\b(?:laws|government|jurisdiction)\s+of\s+(?:the\s+)?$)"};
// 中国|与格鲁吉亚两国之间
const Regex RE_BILATERAL_PHRASE{UR"(^\s*[和与及][\u4e00-\u9fffA-Za-z·]{2,24}两国之间)"};
// The countries that do not end in 国.
const Regex RE_CN_OTHER_COUNTRY{
    UR"([\u4e00-\u9fff]{1,6}(?:斯坦|尼亚|吉亚|利亚|比亚|维亚|西亚|联邦)|日本|朝鲜|蒙古|越南|老挝|缅甸|)"
    UR"(印度|伊朗|埃及|南非|巴西|智利|波兰|荷兰|芬兰|瑞典|瑞士|挪威|丹麦|希腊|俄罗斯|乌克兰|土耳其|)"
    UR"(新加坡|菲律宾|以色列|意大利|西班牙|葡萄牙|比利时|奥地利|匈牙利|爱尔兰|加拿大|墨西哥|阿根廷|)"
    UR"(新西兰|阿塞拜疆)"};

// After an address label, before the name of an institution, or near address detail.
bool may_belong_to_a_name_or_address(const Mention& mention) {
  // Institutions are sought 40 characters to the right, further than the default window of 24, so
  // the text is sliced afresh from `mention.text`.
  return ends_with_address_label(mention.left) || RE_ADDRESS_DETAIL_MARKER.found_in(mention.context) ||
         contains_any(right_of(mention.text, mention.range, 40),
                      {U"学院", U"大学", U"学校", U"医院", U"研究院", U"研究所", U"中心", U"集团", U"公司"});
}

bool is_bare_country(const Mention& mention) {
  // Names are compared without white space. 中国 needs no cue, but is refused when a phrase such as
  // 与格鲁吉亚两国之间 follows.
  if (equals_any(mention.name, {U"中国", U"中华人民共和国", U"中国人民共和国", U"China", U"china"})) {
    return !RE_BILATERAL_PHRASE.found_in(mention.right);
  }
  if (RE_CN_COUNTRY_ONLY.matches(mention.name)) return true;
  if (!RE_EN_COUNTRY_ONLY.matches(mention.frag)) return false;
  // A name that is not on the list needs a closer cue: "under" stands near many a town.
  if (!RE_EN_COUNTRY_NAME_STRICT.matches(mention.frag)) return RE_AFTER_LAWS_OF.found_in(mention.left);
  // The context is lowered because the cues are in lower case. "Germany" passes near "governing
  // law" or straight after "in"; with no such cue it is not treated as bare.
  return contains_any(to_lower(mention.context),
                      {U"laws of", U"under", U"government", U"ministry", U"national standard",
                       U"industry standard", U"jurisdiction", U"governing law"}) ||
         RE_AFTER_IN_OR_OF.found_in(mention.left);
}

}  // namespace

bool mask_country_in_geo_background_enabled(const Path& runtime_config) {
  const std::optional<Json> settings = read_json_object(runtime_config);
  // Countries stay masked when no settings object can be read, and likewise when the key is
  // absent; the iterator is compared with end() before it is read.
  if (!settings) return true;
  const auto value = settings->find("mask_country_in_geo_background");
  return value == settings->end() || truth_value(*value);
}

bool has_address_wording(const Mention& mention, TextView more_characters) {
  // `more_characters` is a set of single characters, not a word. 路 is left to the caller, as it
  // also occurs in narrative words such as 铁路.
  return contains_any_char(mention.context, more_characters) ||
         contains_any(mention.context, {U"地址", U"住址", U"街", U"大道", U"号", U"室", U"楼", U"层", U"邮编",
                                        U"大厦", U"广场"});
}

bool is_geo_admin_token_without_address_detail(const Mention& mention, bool mask_country) {
  // 德国 gets through by the last test, and so only when `mask_country` is false; 朝阳区 passes either
  // way.
  const bool bare = RE_CN_GEO_ADMIN_ONLY.matches(mention.name) ||
                    RE_EN_GEO_ADMIN_ONLY.matches(mention.frag) || (!mask_country && is_bare_country(mention));
  return bare && !may_belong_to_a_name_or_address(mention);
}

bool is_cn_broad_region(const Mention& mention, bool mask_country) {
  // The pattern runs on the full text so that its lookahead can see past the candidate. The ranges
  // must then be equal: for the candidate 广东省 the match is just 广东, and the answer is false.
  const Match region = RE_BROAD_REGION.match(mention.text, mention.range.start);
  return region && region.range() == mention.range &&
         (mention.name != U"中国" || (!mask_country && is_bare_country(mention))) &&
         !may_belong_to_a_name_or_address(mention);
}

bool is_country_in_geo_background_narrative(const Mention& mention) {
  // The lower bound also rules out an empty name, for which all_of would be true. The country test
  // beside it reaches longer names ending in 国.
  const bool short_name =
      length(mention.name) >= 2 && length(mention.name) <= 8 && std::ranges::all_of(mention.name, is_han);
  return (short_name || is_cn_country_name(mention.name)) && !has_address_wording(mention, U"路") &&
         contains_any(mention.context,
                      {U"地处", U"位于", U"外高加索", U"欧亚大陆", U"历史上", U"传统友谊", U"建交", U"双边",
                       U"经贸", U"贸易伙伴", U"来源国", U"组成国家", U"一带一路"});
}

bool contains_non_sensitive_mainland_phrase(TextView frag) {
  return RE_MAINLAND.found_in(frag);
}

bool is_cn_country_name(TextView name) {
  // Neither pattern is a closed list: 哈萨克斯坦 passes as 哈萨克 plus the ending 斯坦, so an unknown name
  // with such an ending passes as well.
  return RE_CN_COUNTRY_ONLY.matches(name) || RE_CN_OTHER_COUNTRY.matches(name);
}

}  // namespace velmora::rules
