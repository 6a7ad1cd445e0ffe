#include "core/anonymization/quantity/fixed_wording.h"

#include "base/regex.h"
#include "core/anonymization/quantity/numerals.h"

namespace velmora::quantity {
namespace {

// Words that open clauses and headings, and whose beginning is a unit word.
constexpr TextView WORD_LED_BY_A_UNIT =
    U"(?:房[款屋地产租]|期[间限满]|股[权东份]|分[值项包期]|支[付持]|包[装括含]|安[装全排]|成[果本交]|部[分门]|"
    U"处[理置罚]|行[使为政]|根据|对[于方外此该本上]|组[织成]|名[称词]|位[于置]|场[地所]|回[购收]|联[系络合]|"
    U"面积|口头|区域|版权|手续|票据|批准|升级|折[扣旧]|人员|种类|项目|许可|系统|账号|里程碑)";

const Text SERIAL = concat(UR"((?:\d{1,3}+(?:\.\d{1,3}+){0,5}+|)", cn_numeral(), U"{1,4}+)");

const Regex RE_FIXED_WORDING[] = {
    // 6.2房款, 3.2.1支付 and a row's number before its next cell, at the start of a line
    Regex{concat(LINE_START, UR"(\d{1,2}(?:\.\d{1,2}|\t)(?=)", WORD_LED_BY_A_UNIT, U")")},
    Regex{concat(LINE_START, UR"(\d{1,2}(?:\.\d{1,2}){2,5}(?=[\u4e00-\u9fff]))")},
    // 2、一次性付款 and 二、5台设备 open with no range.
    Regex{concat(LINE_START, UR"((?:\d{1,2}、(?=)", cn_numeral(), U")|", cn_numeral(), UR"({1,3}、(?=\d)))")},
    // 第9、10和14条, 第二项, 第1种方式, 第三部分
    Regex{concat(UR"(第\s*+)", SERIAL, UR"((?:\s*+[、和及或至到～~\-]\s*+)", SERIAL,
                 UR"(){0,20}+\s*+(?:[条款章节项种类]|部分))")},
    // 第三人, 第二期, 第一次支付. The number of a meeting would help to tell the company.
    Regex{concat(U"第", cn_numeral(), U"{1,3}(?:、", cn_numeral(),
                 U"){0,9}(?:[人期批轮]|阶段|年度|次(?!.{0,6}会))")},
    // 被告一支付, 附件2项目清单
    Regex{concat(U"(?:(?:[原被]告|申请人)[一二三四五六七八九]|附[件表录]", SERIAL, U")(?=",
                 WORD_LED_BY_A_UNIT, U")")},
    // 统一安排, 唯一股东, 同一日, 任何一期; but 合同一年 and 系统一套 count.
    Regex{
        concat(U"(?:(?<!合)同|(?<![系传])统|(?<![责担聘连继])任|任[何意]|[唯逐])一(?!", cn_numeral(), U")")},
    Regex{concat(U"(?<!", cn_numeral(), U")(?:一部分|一系列|一站式|一年期贷款|二手|零部?件|百分[比点])")},
    // 一级建造师 is a profession.
    Regex{U"[一二三壹贰叁]级(?:注册)?(?:建造|建筑|结构|造价|消防|计量)(?:工程)?师"},
};

}  // namespace

Ranges find_fixed_wording(TextView text) {
  Ranges spans;
  for (const Regex& pattern : RE_FIXED_WORDING) {
    std::ranges::copy(pattern.find_ranges(text), std::back_inserter(spans));
  }
  return spans;
}

}  // namespace velmora::quantity
