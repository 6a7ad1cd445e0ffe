// What tells the name of an organisation from the words of a sentence.
#include "core/anonymization/rules/entity_scope/entity_scope.h"

namespace velmora::rules {

// Only the founding or supporting verb is required; the copula and the aspect word before it are
// optional. In 是拟设立华南公司 the match covers 是, 拟 and 设立 and ends just before 华南公司.
const Regex RE_CN_ORG_ACTION_PREFIX{
    UR"(^\s*+(?:是|为|乃|即)?\s*+(?:将|拟|已|正)?\s*+(?:拟设立|计划设立|投资设立|合资设立|独资设立|)"
    UR"(依法设立|申请设立|决定设立|同意设立|批准设立|授权设立|新设立|设立|组建|成立|创办|开办|增设|)"
    UR"(引进|引入|委托|筹建|兴建|扩建|改建|新建|贯彻|落实|推进|推动|实施|执行|围绕|围遶|服务|支撑|支持|)"
    UR"(依托|坚持|加快|深化|围绕着|助力|围绕|代表)\s*)"};

namespace {

// The organisation word needs something before it, so a bare 银行 or Ltd does not count, and 大学生 is
// excluded. A plain 公司 is not in the list either.
const Regex RE_PROPER_ORG_NAME{
    UR"((?i)\S\s*(?:有限|股份公司|合伙|集团|控股|银行|大学(?!生)|医院|研究院|事务所)|[\w.,)]\s+(?:ltd|)"
    UR"(limited|inc|llc|llp|corp|corporation|gmbh|plc|holdings|bank|university|co\.)(?![a-z]))"};
const Regex RE_CLAUSE_WORD{
    UR"(应当|应将|应向|应在|应于|有权|不得|必须|可以|已经|正在|负责|同意|承诺|如果|因此|以及|或者|鼓励|)"
    UR"(位于|从事|属于|成为|作为|是一|(?:注册|设立|成立|举办|指定|认可|提供)的|[甲乙丙丁双]方)"};
// Anything that can close a name, however short.
const Regex RE_ORG_WORD{
    UR"(公司|集团|银行|大学|中学|小学|学校|中心|机构|政府|基金|[院所厂局部会社店馆站队行司处厅署委]|)"
    UR"([A-Za-z])"};
// …的公司, 任何子公司, …设立的有限责任公司
const Regex RE_GENERIC_ORG_ENDING{
    UR"((?:的|该|本|各|其他|任何|一家|所有|相关|有关)(?:[子分母]|关联)?(?:(?:股份)?有限(?:责任)?|股份)?)"
    UR"((?:公司|集团|银行|学校|大学|学院|医院|机构)$)"};

// 无论是供应商, 凡是
const Regex RE_CN_ORG_LEADING_DISCOURSE_ROLE{
    UR"(^(?:(?:无论|不论)(?:是|为)?|凡是)(?:供应商|服务商|承包商|受托方|委托方|承揽方|分包方|分包商)?)"};
constexpr auto CN_GENERIC_PARTY_ROLE_ORG_FRAGMENTS = std::to_array<TextView>(
    {U"供应商", U"服务商", U"承包商", U"受托方", U"委托方", U"承揽方", U"分包方", U"分包商"});

}  // namespace

bool holds_proper_org_name(TextView frag) {
  return RE_PROPER_ORG_NAME.found_in(frag);
}

bool holds_cn_clause_word(TextView frag) {
  return RE_CLAUSE_WORD.found_in(frag);
}

// Only the part before the generic ending is searched for an organisation word, since the ending
// always holds one. 乙方指定的公司 leaves 乙方指定 and is a clause; 华南集团设立的公司 leaves 集团 in front and is kept.
bool cn_org_span_is_narrative_clause(TextView frag) {
  const Text clause = compact(frag);
  const Match ending = RE_GENERIC_ORG_ENDING.search(clause);
  return ending && holds_cn_clause_word(clause) && !RE_ORG_WORD.found_in(slice(clause, 0, ending.start()));
}

Text cn_org_fragment_after_discourse_role_strip(TextView frag) {
  const Text whole = compact(frag);
  TextView rest = whole;
  // Each match takes at least two characters, so the loop ends. 凡是承包商华南公司 becomes 华南公司, and 无论是供应商
  // becomes empty.
  while (const Match opener = RE_CN_ORG_LEADING_DISCOURSE_ROLE.search(rest)) {
    rest = slice_from(rest, opener.end());
  }
  // `rest` only views the local `whole`, so the result must be copied out.
  return Text(rest);
}

// Role words such as 供应商 have three characters and would pass the length test, so they are refused
// first.
bool cn_joint_left_looks_like_named_org(TextView left_body) {
  return !equals_any(left_body, CN_GENERIC_PARTY_ROLE_ORG_FRAGMENTS) &&
         (length(left_body) >= 3 || ends_with_any(left_body, {U"公司", U"集团"}));
}

}  // namespace velmora::rules
