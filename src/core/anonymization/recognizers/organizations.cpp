// Organisations, found from their endings and after the labels of parties.
#include "core/anonymization/recognizers/company_names.h"
#include "core/anonymization/recognizers/pattern_rule.h"
#include "core/anonymization/recognizers/places.h"
#include "core/anonymization/recognizers/recognizers.h"

namespace velmora::recognizers {
namespace {

using nlp::WordClass;

constexpr Offset LONGEST_NAME = 32;

// Words that stand before a name and are no part of it.
const Lexicon LEAD_INS{
    UR"(
与 和 及 或 同 由 向 为 系 是 在 对 将 经 从 给 就 以 被 让 的 了 于 至 到 按 因 如 若 即 致 现 兹 受 据 称 除 自 等 已 应 并 其 该 各
以及 委托 授权 聘请 指定 根据 依据 按照 鉴于 关于 通过 经由 提交 交由 报送 收购 持有 入职 加入 担任 任职 就职 代表 包括 确认 同意
通知 要求 收到 接受 作为 成立 设立 承担 支付 选定 确定 感谢 来自 抄送 详见 采用 使用 购买 位于 提请 诉至 汇入 存入 转入 所在地 公司)"};

// (北京) or (集团) within a name
const Regex RE_INNER_BRACKETS{UR"(\([\p{Han}]{2,8}\)$)"};

// 海淀支行 after a bank, 第二分公司 after a company
const Regex RE_BRANCH{
    UR"((?:(?![与和及或的在向由为是对将其等各])[\p{Han}0-9]){0,12}?(?:[分支]公司|[分支]行|[分支]局|营业部|分理处|办事处|分所|分院|分厂|分店))"};

const Regex RE_PARTY_LABEL{concat(
    U"(?:",
    any_of(
        U"甲方 乙方 丙方 丁方 买方 卖方 供方 需方 出租方 承租方 转让方 受让方 委托方 受托方 发包人 承包人 供应商 采购人 招标人 中标人 "
        U"单位名称 公司名称 企业名称 账户名称 户名 开户名 开户行 开户银行 用人单位 工作单位 建设单位 施工单位 监理单位 设计单位 中标单位 证券简称 股票简称",
        true),
    UR"()(?: ?\([^()\n\t]{1,16}\)){0,2} {0,4}[:\t][ \t_\[【]{0,8}+(?<value>[\p{Han}A-Za-z*](?:[\p{Han}A-Za-z0-9·&]|\([\p{Han}]{2,6}\)(?=\p{Han})){3,39}+)(?= ?(?:[\n\t(\]】_]| |$)))")};
const Regex RE_CLAUSE_WORD{
    UR"([的了应须将并或]|负责|同意|有权|不得|按照|承担|提供|签字|签章|盖章|代表|以下|如下|日期|地址|电话|[甲乙丙双]方)"};

bool is_name_character(char32_t c) {
  return is_han(c) || is_ascii_alnum(c) || is_one_of(c, U"·&");
}

bool ends_the_name(TextView word) {
  return LEAD_INS.contains(word) || ROLE_WORDS.contains(word);
}

// The model takes many brands for verbs or adverbs (远大, 恒信, 必达), so a registered name reaches back to
// its place or to a word that cannot be part of it. Any other name ends at the first word that is no noun.
Offset start_of_name(const Passage& passage, Offset ending, bool registered) {
  const TextView text = passage.text;
  Offset start = ending;
  Offset sure = ending;
  bool crossed_a_verb = false;
  while (ending - start < LONGEST_NAME) {
    if (const Match brackets = RE_INNER_BRACKETS.search(before(text, start, 10))) {
      if (ROLE_WORDS.contains(trim(brackets.text(), U"()"))) break;
      start -= brackets.range().length();
      continue;
    }
    if (!is_name_character(char_at(text, start - 1)))
      return registered && sure - start <= 4 && is_generic_organization(slice(text, sure, ending)) ? start
                                                                                                   : sure;
    const nlp::Word word = passage.artifacts.word_at(start - 1);
    Range range{start - 1, start};
    while (range.start > word.start && is_name_character(text[range.start - 1])) --range.start;
    const TextView spelling = slice(text, range);
    const bool has_brand = !is_generic_organization(slice(text, start, ending));
    if (ends_the_name(spelling) && (has_brand || !registered || spelling.size() > 1)) break;
    if (has_brand && (LEGAL_FORMS.suffix_of(spelling) || spelling.ends_with(U"公司") ||
                      is_one_of(spelling.back(), U"年月日")))
      break;

    start = range.start;
    const bool nominal = word.word_class == WordClass::Name || word.word_class == WordClass::Noun ||
                         word.word_class == WordClass::Adjective || TRADE_WORDS.contains(spelling);
    if (leading_place_length(slice(text, start, ending)) > 0) {
      while (const Offset place = [&] {
        for (Offset size = 8; size >= 2; --size) {
          if (start >= size && leading_place_length(before(text, start, size)) == size) return size;
        }
        return Offset{0};
      }())
        start -= place;
      if (char_at(text, start - 1) != U'(') return start;
    }
    if (!nominal && !registered) break;
    if (!has_brand || (nominal && !crossed_a_verb)) {
      sure = start;
    } else {
      crossed_a_verb = true;
    }
  }
  return sure;
}

bool holds_a_name(const Passage& passage, Range range) {
  if (leading_place_length(slice(passage.text, range)) > 0) return true;
  for (Offset at = range.start; at < range.end; ++at) {
    if (passage.artifacts.word_at(at).word_class == WordClass::Name) return true;
  }
  return false;
}

Offset end_of_branches(TextView text, Offset end) {
  for (int level = 0; level < 3; ++level) {
    const Match branch = RE_BRANCH.match(text, end);
    if (!branch) break;
    end = branch.end();
  }
  return end;
}

Spans by_ending(const Passage& passage) {
  const TextView text = passage.text;
  Spans spans;
  for (Offset at = 1; at < length(text); ++at) {
    const Offset legal_form = LEGAL_FORMS.prefix_of(slice_from(text, at));
    const Offset size = legal_form ? legal_form : KINDS_OF_BODY.prefix_of(slice_from(text, at));
    if (size == 0) continue;
    const Range ending{at, at + size};
    at = ending.end - 1;
    // 局 in 局部, 厂 in 厂房
    if (!legal_form && passage.artifacts.word_at(ending.end - 1).end > ending.end) continue;

    const Range name{start_of_name(passage, ending.start, legal_form > 0), ending.end};
    if (name.length() < size + 2 || is_generic_organization(slice(text, name))) continue;
    if (!legal_form && !holds_a_name(passage, name)) continue;
    spans.push_back(
        {{name.start, end_of_branches(text, name.end)}, Entity::Organization, legal_form ? CHECKED : LIKELY});
  }
  return spans;
}

}  // namespace

Spans recognize_organizations(const Passage& passage) {
  Spans spans = by_ending(passage);
  for (const Match& party : RE_PARTY_LABEL.find_all(passage.text)) {
    const TextView value = party.text(U"value");
    const bool has_ending = LEGAL_FORMS.suffix_of(value) || KINDS_OF_BODY.suffix_of(value);
    if (has_ending ? contains(value, U"的") : RE_CLAUSE_WORD.found_in(value) || value.size() > 16) continue;
    spans.push_back({party.range(U"value"), Entity::Organization, has_ending ? LABELLED : LIKELY});
  }
  return spans;
}

}  // namespace velmora::recognizers
