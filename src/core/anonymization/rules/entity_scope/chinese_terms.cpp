// Chinese wording that looks like the name of an organisation.
#include "core/anonymization/rules/entity_scope/entity_scope.h"
#include "core/anonymization/rules/match_ranges.h"
#include "core/span.h"

namespace velmora::rules {
namespace {

// Materials, parts, costs and equipment of bills of quantities.
constexpr auto CN_ORG_FALSE_POSITIVE_SUPPLY_TERMS = std::to_array<TextView>(
    {U"辅材料",   U"原材料",   U"协作件",   U"配套件",       U"标准件",      U"外购件",   U"自制件",
     U"外协件",   U"元器件",   U"零部件",   U"结构件",       U"原辅材料",    U"主要材料", U"消耗材料",
     U"备品备件", U"半成品",   U"产成品",   U"在制品",       U"中间体",      U"周转材料", U"周转件",
     U"易损件",   U"焊材",     U"紧固件",   U"密封件",       U"主材",        U"辅料",     U"基材",
     U"型材",     U"包装物",   U"运保费",   U"运杂费",       U"设备运杂费",  U"工艺设备", U"专用工装",
     U"通用工装", U"单机设备", U"自控设备", U"电控设备",     U"钢结构件",    U"钣金件",   U"铸锻件",
     U"注塑件",   U"橡塑件",   U"工装夹具", U"工艺装备",     U"牵引电动机",  U"牵引电机", U"永磁电动机",
     U"中压电器", U"伺服电机", U"微电机",   U"万能式断路器", U"塑壳断路器",  U"主令电器", U"平波电抗器",
     U"交换机",   U"黑匣子",   U"TCMS",     U"PLC",          U"TCMS列车网络"});
// 直线平 and 形航线 are pieces of 直线平飞 and 矩形航线. They have entries of their own because the lookup
// compares whole names, so a span cut short would not be found under the full term.
constexpr auto CN_AVIATION_TRAINING_SUBJECT_TERMS =
    std::to_array<TextView>({U"大阻力", U"小阻力", U"构形", U"直线平飞", U"直线平", U"矩形航线", U"形航线",
                             U"侧滑法", U"航向法", U"航向法着陆", U"复飞", U"陆地", U"水上"});
// The zones of a plant layout.
const Regex RE_CN_FACTORY_FUNCTIONAL_ZONE_CELL{
    UR"(^(?:厂前|生产|铁路|仓储|贮运|工艺|装置|辅助|动力|办公|生活|环保|绿化|总图|检修|实验|研发|质检|)"
    UR"(门岗|停车|装卸|露天)区$)"};
// The anchors carry the meaning here: 中非 is cleared when it is the whole name, but a longer name
// that merely begins with 中非 does not match.
const Regex RE_NON_SENSITIVE_ORG_TERMS{UR"(^(?:权|中非|研究中心)$)"};
const Regex RE_NON_SENSITIVE_INDUSTRY_STANDARD_CN{UR"(^(?:中华人民共和国)?行业标准$)"};
const Regex RE_NON_SENSITIVE_NATIONAL_STANDARD_CN{UR"(^(?:中华人民共和国)?国家标准$)"};
// 及其附属公司和联营公司
const Regex RE_NON_SENSITIVE_GENERIC_GROUP_COMPANY_CN{
    UR"(^(?:及其)?(?:附属(?:公司)?|联营(?:公司)?)(?:和(?:附属(?:公司)?|联营(?:公司)?))*$)"};

// At least two characters must stand before the ending, so 违约责任 passes as 违约 plus 责任, while a bare
// 责任 does not.
const Regex RE_CN_ABSTRACT_LEGAL_CONCEPT{
    UR"(^[\u4e00-\u9fff]{2,16}(?:性|用途|保证|义务|权利|责任|条款|条件|范围|效力|解释|争议|赔偿|合规|)"
    UR"(标准)$)"};

// The lead-in 一家 or 家 is required because this pattern is run over the surrounding text, where it
// is what marks the phrase as a description.
const Regex RE_CN_LICENSE_COMPANY_FORM_BOILERPLATE{UR"((?:一家|家)(?:香港|澳门|澳門)私人有限责任公司)"};
// The lead-in is optional because a candidate may start after it;
// `is_cn_license_company_form_boilerplate` then looks for it on the left.
const Regex RE_LICENSE_COMPANY_FORM{UR"((?:一家|家)?(?:香港|澳门|澳門)私人有限责任公司)"};

const Regex RE_CONTEST_NAME{UR"([\w“”"·+]{2,40}(?:大赛|竞赛|挑战赛|锦标赛|比赛))"};
// The head of a contest's name, which the model takes for an organisation: 全国大学生|数学建模竞赛.
const Regex RE_CONTEST_ENTRANTS{UR"((?:全国|中国|国际|世界)(?:大学生|研究生|高校|职业院校|青少年)\w{0,12})"};
// At most 12 characters and an ending of 3 make 15, which fits the 24 that a Mention keeps on its
// right by default. Punctuation is not \w, so a comma before the ending breaks the link.
const Regex RE_CONTEST_TAIL{UR"(^\w{0,12}(?:大赛|竞赛|挑战赛))"};
const Regex RE_MINISTRY_LIST{
    UR"((?:国家)?(?:教育部|工信部|工业和信息化部|科技部|人社部|财政部|商务部)[\w“"]{0,12}白名单(?:赛事|)"
    UR"(竞赛)?)"};

}  // namespace

bool is_non_sensitive_cn_org_term(TextView name) {
  // The patterns are tried with `matches_start`, so those defined above rely on their own $ to
  // reject longer names. A new one without it would clear a company by its first characters.
  const std::array patterns{
      &RE_NON_SENSITIVE_STD_AUTHORITY_CN,     &RE_NON_SENSITIVE_INDUSTRY_STANDARD_CN,
      &RE_NON_SENSITIVE_NATIONAL_STANDARD_CN, &RE_NON_SENSITIVE_GENERIC_GROUP_COMPANY_CN,
      &RE_CN_FACTORY_FUNCTIONAL_ZONE_CELL,    &RE_NON_SENSITIVE_ORG_TERMS};
  return equals_any(name, CN_ORG_FALSE_POSITIVE_SUPPLY_TERMS) ||
         equals_any(name, CN_AVIATION_TRAINING_SUBJECT_TERMS) ||
         std::ranges::any_of(patterns, [&](const Regex* pattern) { return pattern->matches_start(name); });
}

// A name such as 某某中心 needs no veto: the pattern takes no ending of an organisation.
bool is_cn_abstract_legal_concept(TextView name) {
  return RE_CN_ABSTRACT_LEGAL_CONCEPT.matches(name);
}

bool is_cn_generic_business_scope_company_description(TextView name) {
  // Eight characters including 的公司 leave at least five for the description. 从事软件开发的公司 has nine and
  // goes on to the wording test; 专业的公司 has five and stops here.
  if (length(name) < 8 || !name.ends_with(U"的公司")) return false;
  return starts_with_any(name, {U"从事", U"专业从事", U"主营"}) ||
         contains_any(name, {U"产品制造", U"制品制造", U"产品生产", U"制品生产", U"技术开发", U"技术研发",
                             U"研究开发", U"研究开发和", U"印刷", U"生产加工", U"生产经营", U"专业服务",
                             U"咨询服务", U"销售服务", U"等业务", U"经营活动", U"业务活动"});
}

bool is_cn_generic_legal_entity_company_phrase(TextView name) {
  // The ending 法人公司 is not enough by itself. Beyond the three fixed phrases a founding word is
  // needed, as in 共同发起设立的法人公司.
  return equals_any(name, {U"法人公司", U"独立的法人公司", U"独立法人公司"}) ||
         (name.ends_with(U"法人公司") && contains_any(name, {U"联合发起", U"共同发起", U"设立", U"成立"}));
}

bool span_overlaps_cn_license_company_form_boilerplate(TextView text, Range range) {
  // The longest form, 一家香港私人有限责任公司, has 2 + 2 + 8 = 12 characters, so a distance of 12 reaches the
  // whole phrase wherever the candidate sits in it.
  return covered_by_any(range, matches_near(RE_CN_LICENSE_COMPANY_FORM_BOILERPLATE, text, range, 12));
}

bool is_cn_license_company_form_boilerplate(TextView name, TextView left) {
  // The lead-in may be split by the span's edge: 一|家香港… leaves 一 on the left and 一家|香港… leaves 一家.
  // With no lead-in on either side the answer is false.
  return RE_LICENSE_COMPANY_FORM.matches(name) &&
         (name.starts_with(U"一家") || ends_with_any(trim_right(left), {U"一", U"一家"}));
}

bool is_cn_public_competition_name_span(TextView text, Range range) {
  const Mention mention(text, range);
  // A proper name or 公司 vetoes both routes, so a sponsor within the span keeps it from being
  // cleared. Otherwise the span is a full contest name, or a head such as 全国大学生 with 数学建模竞赛
  // following on the right.
  return !holds_proper_org_name(mention.name) && !contains(mention.name, U"公司") &&
         (RE_CONTEST_NAME.matches(mention.name) ||
          (RE_CONTEST_ENTRANTS.matches(mention.name) && RE_CONTEST_TAIL.found_in(mention.right)));
}

bool is_cn_ministry_whitelist_policy_not_org(TextView text, Range range) {
  // The window starts at the candidate, so offsets in the match compare directly with the
  // candidate's length. After the ministry at most 12 + 3 + 2 = 17 characters follow, and 20 are
  // taken.
  const Match phrase = RE_MINISTRY_LIST.match(around(text, range, 0, 20));
  // For 教育部 in 教育部竞赛白名单 the phrase ends at 8, past the candidate's 3. A candidate that runs on
  // beyond the phrase is not cleared.
  return phrase && phrase.end() >= range.length() && !holds_proper_org_name(slice(text, range));
}

}  // namespace velmora::rules
