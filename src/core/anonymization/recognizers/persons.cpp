// Persons that the model misses or cuts short: after labels and titles, in lists, padded with blanks, with
// compound surnames, and transcribed from other languages.
#include "core/anonymization/recognizers/pattern_rule.h"
#include "core/anonymization/recognizers/person_names.h"
#include "core/anonymization/recognizers/recognizers.h"

namespace velmora::recognizers {
namespace {

using nlp::WordClass;

constexpr TextView FIELD_LABELS =
    U"姓名 代表人 代表 代理人 联系人 联络人 对接人 负责人 经办人 经手人 承办人 签署人 签约人 签收人 收件人 收货人 发货人 收款人 付款人 见证人 "
    U"证明人 担保人 保证人 借款人 出借人 贷款人 抵押人 出租人 承租人 出卖人 买受人 委托人 受托人 转让人 受让人 申请人 申请方 被告 原告 主持人 "
    U"记录人 审核人 审批人 批准人 编制人 复核人 制表人 验收人 签发人 报告人 发言人 持卡人 共有人 权利人 控制人 受益人 合伙人 介绍人 人员 成员 名单 "
    U"出席 列席 缺席 参会 主持 记录 审核 编制 批准 复核 经办 签字 签名 签章 法人 户名 开户名 账户名 配偶 劳动者 员工 甲方 乙方 丙方 丁方 "
    U"买方 卖方 出租方 承租方 转让方 受让方 出借方 借款方 专家 评委 致 抄送";

constexpr TextView TITLES =
    U"董事长 董事 监事 总经理 经理 总裁 总监 主管 主任 主席 部长 处长 科长 局长 院长 校长 厂长 行长 组长 队长 秘书 助理 专员 顾问 工程师 设计师 "
    U"会计师 建造师 架构师 律师 会计 出纳 司机 驾驶员 教授 老师 医生 股东 创始人 业务员 安全员 质检员 施工员 资料员 管理员 仲裁员 审判员 书记员 审判长";

constexpr TextView HONORIFICS =
    U"先生 女士 小姐 同志 律师 经理 总经理 总监 主任 董事长 教授 博士 老师 医生 工程师 师傅 会计 部长 院长 夫妇";

// Runs of blanks, brackets and underscores that a form leaves between a label and its value.
const Regex RE_FIELD{concat(
    U"(?:", any_of(FIELD_LABELS, true), U"|", any_of(TITLES),
    UR"()[一二三四五1-9]?(?: ?\([^()\n\t]{1,16}\)){0,2}(?: ?/? ?[A-Za-z][A-Za-z ]{1,24})? {0,6}[:\t][ \t_\[【]{0,16}+)")};
const Regex RE_ROLE_IN_PROSE{concat(
    U"(?:", any_of(TITLES), U"|",
    any_of(
        U"代表人 代表 代理人 联系人 负责人 经办人 收货人 保证人 担保人 借款人 承租人 出租人 控制人 合伙人 自然人 配偶 妻子 丈夫 "
        U"父亲 母亲 之子 之女 员工 本人 指派 委派 指定 授权 委托 任命 聘任 选举 提名 原告 被告"),
    U")(?:为|是|由|系)? ?")};
// A name that ends a field, also padded (王  磊) or transcribed.
const Regex RE_FIELD_VALUE{
    UR"((?:\p{Han}{1,8}(?:·\p{Han}{1,8}){1,3}|\p{Han}{2,4}|\p{Han} {1,4}\p{Han}(?: {1,4}\p{Han})?|\p{Han}{1,2} \p{Han}{1,2})(?![\p{Han}:]))"};
// What parts the names of a list, with any remark on the one before: 王磊(财务部)、
const Regex RE_LIST_GAP{UR"((?:先生|女士)?(?: ?\([^()\n\t]{1,24}\))?(?: ?[、,;/] ?| {1,4}|[和及与]))"};
const Regex RE_AFTER_NAME{concat(U"(?<=\\p{Han}) ?(?:", any_of(HONORIFICS),
                                 UR"(|[(,] ?(?:[男女][,)]|(?:居民|公民)?身份证?号|签字\)|签名\))))")};
const Regex RE_TRANSCRIBED{UR"(\p{Han}·\p{Han})"};
// 王 磊 by itself in a cell or between punctuation
const Regex RE_PADDED{UR"((?<![\p{Han}])(?<!\p{Han} )\p{Han} {1,3}\p{Han}(?! ?[\p{Han}:]| {2,6}\p{Han}))"};

class PersonFinder {
public:
  explicit PersonFinder(const Passage& passage) : text_(passage.text), artifacts_(passage.artifacts) {}

  Spans find() && {
    for (const Span& entity : artifacts_.entities) {
      if (entity.is(Entity::Person)) complete(entity);
    }
    for (const Range label : RE_FIELD.find_ranges(text_)) add_list(field_value_at(label.end), LABELLED);
    for (const Range role : RE_ROLE_IN_PROSE.find_ranges(text_)) add_list(name_at(role.end), SHAPED);
    for (const Range cue : RE_AFTER_NAME.find_ranges(text_)) add(name_before(cue.start), SHAPED);
    for (const Range dot : RE_TRANSCRIBED.find_ranges(text_)) add(transcribed_around(dot), SHAPED);
    for (const Range padded : RE_PADDED.find_ranges(text_)) {
      if (looks_like_name(slice(text_, padded))) add(padded, LIKELY);
    }
    return std::move(spans_);
  }

private:
  void add(std::optional<Range> name, double score) {
    if (name) spans_.push_back({*name, Entity::Person, score});
  }

  void add_list(std::optional<Range> name, double score) {
    while (name) {
      add(name, score);
      if (!followed_.insert(name->end).second) return;
      const Match gap = RE_LIST_GAP.match(text_, name->end);
      if (!gap) return;
      const Match whole = RE_FIELD_VALUE.match(text_, gap.end());
      const bool listed = whole && looks_like_name(whole.text()) &&
                          (contains(gap.text(), U"、") || !is_common_word(whole.range()));
      name = listed ? whole.range() : contains(gap.text(), U",") ? std::nullopt : name_at(gap.end());
    }
  }

  bool is_common_word(Range range) const {
    const nlp::Word word = artifacts_.word_at(range.start);
    return word.word_class != WordClass::Name && word.end >= range.start + 2;
  }

  bool ends_a_word(Offset position) const { return artifacts_.word_at(position - 1).end <= position; }

  std::optional<Range> field_value_at(Offset start) const {
    const Match value = RE_FIELD_VALUE.match(text_, start);
    if (!value) return name_at(start);
    const bool vouched =
        text_[start - 1] != U'\t' && could_be_name(value.text()) && !is_common_word(value.range());
    if (vouched || looks_like_name(value.text())) return value.range();
    return name_at(start);
  }

  // A name in running text, as long as the model's words allow.
  std::optional<Range> name_at(Offset start) const {
    const Offset surname = surname_length(slice_from(text_, start));
    if (surname == 0) return std::nullopt;
    const Range shorter{start, start + surname + 1};
    const Range longer{start, start + surname + 2};
    const nlp::Word last = artifacts_.word_at(longer.end - 1);
    const bool runs_on = last.start < shorter.end || last.word_class == WordClass::Name ||
                         last.word_class == WordClass::Noun || last.word_class == WordClass::Adjective;
    for (const Range name : {longer, shorter}) {
      if (name.end > length(text_) || !ends_a_word(name.end) || (name == longer && !runs_on)) continue;
      if (looks_like_name(slice(text_, name)) && !is_common_word(name) &&
          !is_one_of(text_[start], U"和向应由于时都那全可"))
        return name;
    }
    return std::nullopt;
  }

  std::optional<Range> name_before(Offset end) const {
    for (const Offset size : {4, 3, 2}) {
      const Range name{end - size, end};
      if (name.start < 0 || artifacts_.word_at(name.start).start != name.start) continue;
      const bool titled = contains_any(right_of(text_, name, 5), {U"先生", U"女士", U"身份", U"男", U"女"});
      if (looks_like_name(slice(text_, name)) && !is_one_of(text_[name.start], U"和向应由于") &&
          (titled || !is_common_word(name)))
        return name;
    }
    return std::nullopt;
  }

  // 约翰·史密斯: out from the dot as far as the words are names.
  std::optional<Range> transcribed_around(Range dot) const {
    Range name{artifacts_.word_at(dot.start).start, artifacts_.word_at(dot.end - 1).end};
    const bool named = artifacts_.word_at(dot.start).word_class == WordClass::Name ||
                       artifacts_.word_at(dot.end - 1).word_class == WordClass::Name;
    return named && could_be_name(slice(text_, name)) ? std::optional(name) : std::nullopt;
  }

  // The model cuts a compound surname from its given name (欧阳|建国), and finds one name of a list but not
  // the next.
  void complete(Range found) {
    if (surname_length(before(text_, found.start, 2)) == 2) found.start -= 2;
    if (surname_length(before(text_, found.start + 1, 2)) == 2) found.start -= 1;
    const Offset surname = surname_length(slice(text_, found));
    if (found.length() == surname || (surname == 2 && found.length() == 3)) {
      const nlp::Word next = artifacts_.word_at(found.end);
      const Range whole{found.start, next.end};
      if (next.word_class != WordClass::Function && looks_like_name(slice(text_, whole))) found = whole;
    }
    if (looks_like_name(slice(text_, found))) add_list(found, LIKELY);
  }

  TextView text_;
  const nlp::NlpArtifacts& artifacts_;
  Spans spans_;
  std::unordered_set<Offset> followed_;  // the ends of names whose list has been read on
};

}  // namespace

Spans recognize_persons(const Passage& passage) {
  return PersonFinder(passage).find();
}

}  // namespace velmora::recognizers
