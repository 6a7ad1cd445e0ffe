#include "core/anonymization/rules/temporal/contract_codes.h"

#include "base/regex.h"
#include "core/anonymization/rules/temporal/temporal.h"

namespace velmora::rules {
namespace {

// 合同编号：, Contract No.
constexpr TextView CODE_LABEL =
    UR"((?:(?:合同|协议书?|合同书|订单|项目|招标|采购|标段)\h{0,2}编\h{0,2}[号码]|(?:合同|协议|订单)号码?|)"
    UR"((?i:(?<![a-z])(?:contract|agreement|order)\h{1,2}(?:no\b\.?|number|#))))"
    UR"(\h*+(?:[:：]|为|是)?\h*+)";
// 华租字〔2024〕第15号, 华租字第2024015号
constexpr TextView OFFICIAL_CODE =
    UR"([\u4e00-\u9fffA-Z]{0,12}[（(\[〔【]\d{4}[）)\]〕】][\u4e00-\u9fffA-Z]{0,12}\d[\d-]{0,15}号|)"
    UR"([\u4e00-\u9fff]{1,12}字第?\d[\d-]{0,15}号)";
// HT-2024/001, XS(2024)015. The word or the date that follows an empty label is no code.
constexpr TextView LATIN_CODE =
    UR"((?!\d{4}\h*+年))"
    UR"((?=[A-Za-zＡ-Ｚａ-ｚ_/.（(\[〔【）)\]〕】－—–-]{0,40}\d)[\dA-Za-zＡ-Ｚａ-ｚ]++)"
    UR"((?:[_/.－—–-]{0,2}(?:[\dA-Za-zＡ-Ｚａ-ｚ]++|[（(\[〔【][\dA-Za-z-]{1,12}[）)\]〕】])){0,16})";

const Regex RE_CONTRACT_CODE_LABEL{
    concat(CODE_LABEL, UR"([\[【]??()", OFFICIAL_CODE, U"|", LATIN_CODE, U")")};

}  // namespace

Ranges contract_code_label_ranges(TextView text) {
  return RE_CONTRACT_CODE_LABEL.find_ranges(text);
}

Ranges contract_code_value_ranges(TextView text) {
  return RE_CONTRACT_CODE_LABEL.find_ranges(text, 1);
}

Spans suppress_contract_code_entities(TextView text, const Spans& spans) {
  const Ranges codes = contract_code_label_ranges(text);
  return without(spans, [&](const Span& span) { return !span.is(Entity::Nrp) && overlaps_any(span, codes); });
}

}  // namespace velmora::rules
