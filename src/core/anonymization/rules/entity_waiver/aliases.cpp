// Which of the short names that a contract defines stand for an organisation.
#include "core/anonymization/recognizers/company_names.h"
#include "core/anonymization/rules/entity_scope/entity_scope.h"
#include "core/anonymization/rules/entity_waiver/entity_waiver.h"
#include "core/anonymization/rules/party_labels.h"

namespace velmora::rules {
namespace {

// （“华星”）, (「华星」)
const Regex RE_CN_PAREN_QUOTED_ORG_ALIAS{
    UR"([（(]\s*+(?|["“”]([\u4e00-\u9fff]{2,12})["“”]|[‘']([\u4e00-\u9fff]{2,12})[’']|)"
    UR"(「([\u4e00-\u9fff]{2,12})」)\s*+[）)])"};
// After any other ideograph a short name may be the end of a longer word.
constexpr TextView ALLOWED_LEFT_CN_BEFORE_PAREN_ORG_ALIAS = U"的了对向由为及或与在和从中之以该其各";

constexpr auto CN_PARTY_AND_REFERENCE_TERMS =
    std::to_array<TextView>({U"甲方", U"乙方", U"丙方", U"丁方", U"守约方", U"违约方", U"本协议", U"本合同",
                             U"附件", U"前述", U"所述", U"译注", U"关联公司"});
constexpr auto CN_NON_SENSITIVE_CONFIDENTIAL_DEFINED_TERMS = std::to_array<TextView>(
    {U"机密资料", U"保密信息", U"专有信息", U"保密资料", U"机密信息", U"商业秘密", U"个人信息", U"个人数据",
     U"个人敏感信息", U"技术秘密", U"经营秘密", U"技术资料", U"技术信息", U"经营信息", U"敏感信息",
     U"专有技术", U"技术成果", U"工作成果", U"未披露信息"});
constexpr auto CN_LEGAL_DOC_TYPE_HENCEFORTH_ORG_ALIAS_TERMS = std::to_array<TextView>(
    {U"框架协议", U"本框架协议", U"主协议", U"补充协议", U"主合同", U"本合同", U"从合同", U"原合同",
     U"新合同", U"旧合同", U"合同书", U"协议书", U"备忘录", U"意向书"});
constexpr auto CN_SOFTWARE_LICENSE_DEFINED_TERMS =
    std::to_array<TextView>({U"协议", U"文档", U"库存文件", U"软件", U"更新"});
constexpr auto CN_LEGAL_DATE_AND_TERM_DEFINED_ALIASES = std::to_array<TextView>(
    {U"生效日期", U"生效日",   U"签订日期", U"签署日期", U"终止日期", U"届满日期", U"起始日期",
     U"完成日期", U"更新日期", U"截止日期", U"初始期限", U"后续期限", U"续约期限", U"续展期限",
     U"延长期限", U"展期期限", U"宽限期",   U"试用期",   U"服务期限", U"协议期限", U"合同期限",
     U"锁定期",   U"延展期限", U"履行期限", U"付款期限", U"结算期限"});

const Regex RE_CN_LAW_STATUTE_ALIAS{
    UR"((?:法|法案|法律|条例|规定|办法|准则|守则|规范|规则|制度|协议|条款|公约|宪章|纲要|细则|指引|)"
    UR"(指南)$)"};
// Goes by the ending alone, so it also takes periods that the list of date terms lacks, such as
// 质保期.
const Regex RE_CN_TEMPORAL_CONCEPT_ALIAS{
    UR"((?:日|日期|期|期间|期限|时间|之日|截止日|生效日|终止日|起始日|届满日|工作日|年限|时限|时点)$)"};
const Regex RE_STATUTE_SUBJECT{UR"((?:法|腐败|贿赂|合规|洗钱|垄断|不正当|竞争|保护|安全|个人信息|数据))"};
const Regex RE_ORG_ENDING{
    UR"((?:公司|集团|学院|学校|大学|中心|委员会|协会|学会|工作组|研究院|研究所|银行|厂|局|部|署|厅|处|)"
    UR"(所|会)$)"};

// A word for an organisation with nothing that tells which: 公司, 目标公司, 贷款银行, the Company.
const Regex RE_GENERIC_ORG_NOUN{
    UR"((?:[本该贵我各]|目标|标的|项目|合资|合营|上市|控股|关联|附属|[子分母总新]|有限|股份|集团|贷款|)"
    UR"(监管|开户|托管|保险|物业|管理|担保|评估|中介|合伙|产业|研究|研发|仲裁)*+(?:公司|集团|企业|单位|)"
    UR"(机构|银行|学校|学院|大学|医院|中心|基金|协会|委员会|董事会|股东会|实验室|联合体|[行司校院])?|)"
    UR"((?i:(?:the\s+)?(?:company|group|bank|part(?:y|ies)|agreement|contract|services?|products?)))"};
// The endings of roles, things, sums and papers, and words that point back into the contract.
const Regex RE_ORDINARY_NOUN{
    UR"((?:[双各一对他三]方|[甲乙丙丁]方.*|[人者员]|股东|用户|客户|先生|女士|合同|协议|章程|订单|文件|)"
    UR"(报告|资料|信息|数据|标准|规则|办法|条例|规定|细则|方案|计划|项目|工程|交易|业务|服务|产品|商品|)"
    UR"(货物|设备|车辆|系统|平台|网站|软件|作品|成果|商标|专利|房屋|房产|物业|场地|地块|土地|区域|)"
    UR"(标的物?|租赁物|资产|股权|股份|债权|债务|权利|账户|价格|金额|租金|保证金|费用?|[价货借贷]款|)"
    UR"(款项|[函书单据]|契约)$|^(?:本次|本[合协项]|该|上述|前述|标的|目标|中国$|中华人民共和国$|[\d\W]+$|\d+[年月]))"};

const Regex RE_REST_OF_COMPANY_NAME{UR"([\w（）()]{0,24}(?:公司|集团|合伙))"};

// 华星股份 and 华星物业 end like ordinary nouns, but their 华星 is that of 华星物业股份有限公司. The 管理 of
// 管理人 is a trade of 华夏基金管理有限公司, and no brand.
bool is_brand_of_a_company(TextView brand, TextView left) {
  // An ordinary noun that matches from the first character, as 标的 does in 标的股权, leaves an empty
  // brand, which stops here before two characters are taken from it.
  if (length(brand) < 2 || recognizers::is_generic_organization(brand)) return false;
  // Two characters are enough, because the full name may be split after them: 华星科技 does not occur
  // in 华星（北京）科技有限公司, but 华星 does.
  const TextView head = brand.substr(0, 2);
  // Moves on by one character after a failure, so an earlier 华星 in running text does not hide a
  // later one that opens a company name.
  for (auto at = find(left, head); at; at = find(left, head, *at + 1)) {
    if (RE_REST_OF_COMPANY_NAME.match(left, *at)) return true;
  }
  return false;
}

// The definition belongs to an organisation when a span ends at the bracket or up to two
// characters before it, with nothing but white space between. A span that runs past the bracket
// does not count.
bool follows_an_organization(TextView text, Offset bracket, const Spans& spans) {
  return std::ranges::any_of(spans, [&](const Span& span) {
    return span.is(Entity::Organization) && span.end <= bracket && bracket - span.end <= 2 &&
           trim(slice(text, span.end, bracket)).empty();
  });
}

}  // namespace

// Both the ending and a subject word are needed. 数据保护法 ends in 法 and holds 数据, so it is a statute;
// 合作协议 ends in 协议 but has no subject word. An ending in 法 meets both tests by itself.
bool cn_alias_looks_like_law_or_statute(TextView alias) {
  return RE_CN_LAW_STATUTE_ALIAS.found_in(trim(alias)) && RE_STATUTE_SUBJECT.found_in(alias);
}

// Works on the compacted name, so a blank inside 生效 日期 does not matter. 工作组 counts just as the
// whole name.
bool cn_alias_is_non_org_defined_term(TextView alias) {
  const Text name = compact(alias);
  return cn_alias_looks_like_law_or_statute(alias) || RE_NON_SENSITIVE_STD_AUTHORITY_CN.matches(name) ||
         name == U"工作组" || RE_CN_TEMPORAL_CONCEPT_ALIAS.found_in(name);
}

// Compares the whole alias with each list: 软件 is a common term, 华星软件 is not and goes on to the
// tests for nouns and brands.
bool is_cn_common_defined_term(TextView alias) {
  return equals_any(alias, CN_PARTY_AND_REFERENCE_TERMS) ||
         equals_any(alias, CN_NON_SENSITIVE_CONFIDENTIAL_DEFINED_TERMS) ||
         equals_any(alias, CN_LEGAL_DOC_TYPE_HENCEFORTH_ORG_ALIAS_TERMS) ||
         equals_any(alias, CN_SOFTWARE_LICENSE_DEFINED_TERMS) ||
         equals_any(alias, CN_LEGAL_DATE_AND_TERM_DEFINED_ALIASES);
}

// The order of the tests decides. 目标公司 has to fail as a generic noun before its ending 公司 can pass
// it, while 华星公司 passes by that ending. 华星 alone matches no test and passes at the end.
bool cn_defined_hitherto_alias_looks_like_organization(TextView alias, TextView left) {
  if (is_party_role(alias) || is_cn_common_defined_term(alias) || RE_GENERIC_ORG_NOUN.matches(alias)) {
    return false;
  }
  if (RE_ORG_ENDING.found_in(alias)) return true;
  if (alias.starts_with(U'《') || cn_alias_is_non_org_defined_term(alias)) return false;
  // What precedes the noun is taken for a brand. 华星股份 matches 股份 at offset 2, so 华星 is looked up
  // in `left`; with 华星物业股份有限公司 there, the alias is an organisation.
  const Match noun = RE_ORDINARY_NOUN.search(alias);
  return !noun || is_brand_of_a_company(slice(alias, 0, noun.start()), left);
}

std::set<Text> cn_paren_quoted_org_alias_terms(TextView text) {
  std::set<Text> terms;
  // The pattern's (?|…) restarts the group numbers in each alternative, so group 1 is the bare
  // name whichever quotes enclose it.
  for (const Range alias : RE_CN_PAREN_QUOTED_ORG_ALIAS.find_ranges(text, 1)) {
    const TextView term = slice(text, alias);
    if (!is_cn_common_defined_term(term) && !cn_alias_is_non_org_defined_term(term)) terms.emplace(term);
  }
  return terms;
}

Spans promote_cn_paren_quoted_org_aliases(TextView text, const Spans& spans) {
  // Holds the names that are still to be promoted. Each leaves the set when its definition is
  // accepted, so a name that is defined twice is added once.
  std::set<Text> pending = cn_paren_quoted_org_alias_terms(text);
  Spans result = spans;
  for (const Match& definition : RE_CN_PAREN_QUOTED_ORG_ALIAS.find_all(text)) {
    const Text alias(definition.text(1));
    // The erase has to stand last: a definition that fails an earlier test then leaves the name
    // pending, and a later definition of the same name can still be accepted.
    if (!follows_an_organization(text, definition.start(), spans) ||
        !cn_defined_hitherto_alias_looks_like_organization(alias, left_of(text, definition.range(), 80)) ||
        pending.erase(alias) == 0) {
      continue;
    }
    // Searches the whole text, so mentions ahead of the definition and the one in its brackets are
    // found too. The step is the length of the alias, which keeps the mentions apart.
    for (auto at = find(text, alias); at; at = find(text, alias, *at + length(alias))) {
      const Range mention{*at, *at + length(alias)};
      const char32_t left = char_at(text, *at - 1);
      // 由华星 is taken because 由 is in the list; 新华星 is not, since 新 may belong to a longer word.
      // Cover is judged by the original spans, not by those added here.
      if ((!is_han(left) || is_one_of(left, ALLOWED_LEFT_CN_BEFORE_PAREN_ORG_ALIAS)) &&
          !covered_by_any(mention, spans)) {
        result.push_back({mention, Entity::Organization, DEFINED_ALIAS_SCORE});
      }
    }
  }
  return result;
}

}  // namespace velmora::rules
