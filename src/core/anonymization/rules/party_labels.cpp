/*
 * Recognises the roles that contracts give their parties, in Chinese and English. Both tests share
 * the same role patterns: one wants a word that is nothing but a role, the other a text that ends
 * in a role with its label.
 */
#include "core/anonymization/rules/party_labels.h"

#include "base/regex.h"

namespace velmora::rules {
namespace {

constexpr TextView CN_PARTY_ROLE =
    UR"((?:[甲乙丙丁戊买卖供需]\s*方|(?:总承包|委托|受托|出租|承租|发包|承包|分包|转让|受让|出让|许可|被许可|)"
    UR"(采购|供货|供应|销售|出卖|买受|定作|承揽|托运|承运|借款|贷款|出借|担保|保证|抵押|出质|投资|服务|)"
    UR"(合作|招标|投标|中标|披露|接收|授权|代理|经销|申办|管理|托管|主办|协办|运营|经营|合营|出资|赞助|)"
    UR"(发行|制片|收购|收款|付款|受益|监管)[方人商]|(?:用人|建设|施工|监理|设计|承办|采购|供货|委托|受托)单位|)"
    UR"((?:[中外日美德英法韩俄港台澳]|本|对)方|[货船]代))";
constexpr TextView EN_PARTY_ROLE =
    UR"((?i:\b(?:party\s+[a-d]|buyer|seller|purchaser|supplier|vendor|customer|client|contractor|)"
    UR"(licens(?:or|ee)|less(?:or|ee)|lender|borrower))|\b(?:CRO|SMO|CDMO|CMO|EPC|OEM|ODM|EMS)\b)";
// 名称（盖章）：
constexpr TextView LABEL_TAIL =
    UR"((?:名称|全称)?\s*+(?:[（(][^（()）\n]{1,12}[）)]\s*+){0,2}(?:[:：]|(?<=\t))[\s【\[“]*$)";

const Regex RE_PARTY_ROLE{concat(CN_PARTY_ROLE, U"|", EN_PARTY_ROLE)};
// The group makes the tail apply to both languages. 甲方（盖章）： matches as role, bracketed note and
// colon.
const Regex RE_PARTY_LABEL{concat(U"(?:", CN_PARTY_ROLE, U"|", EN_PARTY_ROLE, U")", LABEL_TAIL)};

}  // namespace

bool is_party_role(TextView word) {
  return RE_PARTY_ROLE.matches(word);
}

bool party_org_left_prefix_matches(TextView left) {
  return RE_PARTY_LABEL.found_in(left);
}

}  // namespace velmora::rules
