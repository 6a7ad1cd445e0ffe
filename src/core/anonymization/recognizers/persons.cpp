// Persons that the model misses or cuts short: after labels and titles, before what a person does, in lists,
// padded with blanks, with compound or rare surnames, and transcribed from other languages.
#include <unordered_set>

#include "core/anonymization/recognizers/lexicon.h"
#include "core/anonymization/recognizers/pattern_rule.h"
#include "core/anonymization/recognizers/person_names.h"
#include "core/anonymization/recognizers/places.h"
#include "core/anonymization/recognizers/recognizers.h"

namespace velmora::recognizers {
namespace {

// These hold a person and nothing else.
constexpr TextView PERSON_LABELS =
    U"姓名 代表人 代表 代理人 联系人 联络人 对接人 负责人 经办人 经手人 承办人 签署人 签约人 "
    U"签收人 收件人 见证人 证明人 在场人 主持人 记录人 审核人 审批人 批准人 编制人 复核人 制表人 "
    U"验收人 签发人 报告人 发言人 持卡人 介绍人 经纪人 经营者 劳动者 配偶 法人 签字 签名 出席 列席 "
    U"缺席 请假 参会 主持 记录 人员 成员 专家 评委";
// These may hold a company, or a phrase.
constexpr TextView PARTY_LABELS =
    U"收货人 发货人 收款人 付款人 担保人 保证人 借款人 出借人 贷款人 抵押人 出租人 承租人 出卖人 "
    U"买受人 委托人 受托人 转让人 受让人 申请人 债权人 债务人 共有人 权利人 控制人 受益人 合伙人 "
    U"自然人 原告 被告 名单 审核 编制 批准 复核 经办 签章 户名 开户名 账户名 员工 甲方 乙方 丙方 "
    U"丁方 买方 卖方 出租方 承租方 转让方 受让方 出借方 借款方 致 抄送";
constexpr TextView TITLES =
    U"董事长 理事长 导演 医师 销售员 库管员 护理员 董事 监事 总经理 经理 总裁 总监 主管 主任 主席 "
    U"部长 处长 科长 局长 院长 校长 厂长 行长 组长 队长 店长 所长 站长 村长 书记 秘书 助理 专员 "
    U"顾问 督导 工程师 设计师 会计师 建造师 架构师 分析师 律师 会计 出纳 司机 驾驶员 教授 老师 "
    U"讲师 医生 护士 股东 创始人 业务员 安全员 质检员 施工员 资料员 管理员 采购员 仲裁员 审判员 "
    U"书记员 审判长 监理 调度";
constexpr TextView RELATIONS =
    U"妻子 丈夫 前妻 前夫 父亲 母亲 儿子 女儿 哥哥 弟弟 姐姐 妹妹 之子 之女 之妻 其父 其母 其妻 "
    U"其夫 其子 其女 朋友 同事 业主 住户 租户 房东 村民 学员 患者 本人 指派 委派 指定 授权 委托 "
    U"任命 聘任 选举 提名 推选";
constexpr TextView HONORIFICS =
    U"先生 女士 小姐 同志 律师 经理 总经理 总监 主任 董事长 教授 博士 老师 医生 工程师 师傅 会计 "
    U"部长 院长 厂长 校长 局长 处长 科长 书记 老板 阿姨 婆婆 夫妇";
constexpr TextView DEEDS =
    U"表示 认为 提出 汇报 介绍 指出 提醒 补充 强调 建议 询问 回应 通报 主持 记录 负责 担任 出任 "
    U"接任 留任 牵头 签收 签字 签署 办理 经办 调度 对接 担保 持股 持有 出资 认缴 离职 入职 辞去 "
    U"名下 本人 代为 承诺 说 称";

// Surnames that are far more often function words.
constexpr TextView FUNCTION_CHARACTERS =
    U"和向应由于时都那全可其该各的了与及或在为是将对把被从经给让即并已均";

const Regex RE_PERSON_FIELD{
    concat(U"(?:", any_of(PERSON_LABELS, true), U"|", any_of(TITLES), U")", FIELD_GAP)};
const Regex RE_PARTY_FIELD{concat(any_of(PARTY_LABELS, true), FIELD_GAP)};
// 项目经理王磊, 其妻为李娜, 财务部的文静, 由高峰
const Regex RE_BEFORE_NAME{
    concat(U"(?:", any_of(concat(TITLES, U" ", RELATIONS, U" ", PERSON_LABELS, U" ", PARTY_LABELS)),
           U"|[部处科室]的?|[由即])[为是由系]?[ :]?")};
// 王磊先生, 王磊(男, 王磊(13800138000)
const Regex RE_AFTER_NAME{
    concat(UR"((?<=\p{sc=Han}) ?(?:)", any_of(HONORIFICS),
           UR"(|(?<= )\p{Lu}\p{Ll}+ \p{Lu}|[(,\t ] ?(?:[男女][,)\t]|(?:居民|公民)?身份|签字\)|签名\)|)"
           UR"(1[3-9][0-9]{9}|0[0-9]{2,3}-[0-9]{7}|[0-9]{17}[0-9X])))")};
const Regex RE_DEED{concat(UR"((?<=\p{sc=Han}))", any_of(DEEDS))};
// 王总 and 王工, but not 总额 or 工程.
constexpr TextView SHORT_FORM_OF_ADDRESS = U"[总工董](?![部额价计体则包承分程作期人资业序艺地事结])";
const Regex RE_SHORT_FORM_OF_ADDRESS{SHORT_FORM_OF_ADDRESS};
// 王总, 贺院长; the name is the surname alone.
const Regex RE_FORM_OF_ADDRESS{
    concat(UR"(\p{sc=Han}(?=)", any_of(HONORIFICS), U"|", SHORT_FORM_OF_ADDRESS, U")")};

// A name that ends a field, also padded (王  磊) or transcribed.
const Regex RE_FIELD_VALUE{
    UR"((?:\p{sc=Han}{1,8}(?:·\p{sc=Han}{1,8}){1,3}|\p{sc=Han}{2,4}|)"
    UR"(\p{sc=Han} {1,4}\p{sc=Han}(?: {1,4}\p{sc=Han})?|)"
    UR"(\p{sc=Han}{1,2} \p{sc=Han}{1,2})(?![\p{sc=Han}:]| {1,4}\p{sc=Han} {0,4}:))"};
// What parts the names of a list, with any remark on the one before: 王磊(财务部)、
const Regex RE_LIST_GAP{UR"((?:先生|女士)?(?: ?\([^()\n\t]{1,24}\))?(?: ?[、,;/] ?| {1,4}|[和及与]))"};
const Regex RE_TRANSCRIBED{UR"(\p{sc=Han}·\p{sc=Han})"};
const Regex RE_LATIN_NAME{UR"(\p{Lu}[\p{Ll}'’-]+(?: \p{Lu}[\p{Ll}'’-]+){0,3} ?)"};
// 王 磊 by itself, in a cell or between punctuation
const Regex RE_PADDED{
    UR"((?<!\p{sc=Han})(?<!\p{sc=Han} )\p{sc=Han} {1,3}\p{sc=Han}(?! ?[\p{sc=Han}:]| {2,6}\p{sc=Han}))"};

class PersonFinder {
public:
  explicit PersonFinder(const Passage& passage) : passage_(passage), text_(passage.text) {}

  Spans find() && {
    for (const Range label : RE_PERSON_FIELD.find_ranges(text_))
      add_list(field_value_at(label.end, true), LABELLED);
    for (const Range label : RE_PARTY_FIELD.find_ranges(text_))
      add_list(field_value_at(label.end, false), LABELLED);
    for (const Range cue : RE_BEFORE_NAME.find_ranges(text_)) add_list(name_at(cue.end), SHAPED);
    for (const Range cue : RE_AFTER_NAME.find_ranges(text_)) add_list(name_before(cue.start, true), SHAPED);
    for (const Range deed : RE_DEED.find_ranges(text_)) add_list(name_before(deed.start, false), LIKELY);
    for (const Span& entity : passage_.artifacts.entities) {
      if (entity.is(Entity::Person)) add_list(completed(entity), LIKELY);
    }
    for (const Range address : RE_FORM_OF_ADDRESS.find_ranges(text_)) {
      const bool is_word = passage_.vocabulary.frequency(after(text_, address.start, 2)) > 0;
      if (begins_with_surname(address.start) && !is_word) add(address, LIKELY);
    }
    for (Offset at = 0; at < length(text_); ++at) add_list(unknown_name_at(at), LIKELY);
    for (const Range dot : RE_TRANSCRIBED.find_ranges(text_)) add_list(transcribed_around(dot), LIKELY);
    for (const Range padded : RE_PADDED.find_ranges(text_)) {
      if (sounds_like_name(slice(text_, padded))) add(padded, LIKELY);
    }
    return std::move(spans_);
  }

private:
  using Name = std::optional<Range>;

  void add(Range name, double score) { spans_.push_back({name, Entity::Person, score}); }

  // Adds `name`, and the names that are listed with it.
  void add_list(Name name, double score) {
    if (!name) return;
    add(*name, score);
    for (Name next = name; read_after_.insert(next->end).second && (next = listed_after(*next));) {
      add(*next, score);
    }
    for (Name last = name; read_before_.insert(last->start).second && (last = listed_before(*last));) {
      add(*last, score);
    }
  }

  Name listed_after(Range name) const {
    const Match gap = RE_LIST_GAP.match(text_, name.end);
    if (!gap) return std::nullopt;
    if (const Match item = RE_FIELD_VALUE.match(text_, gap.end()); item && is_listed_name(item, gap.text())) {
      return item.range();
    }
    return contains_any_char(gap.text(), U",;") ? std::nullopt : name_at(gap.end());
  }

  // The surer the gap is to part a list, the less the item must prove.
  bool is_listed_name(const Match& item, TextView gap) const {
    if (contains(gap, U"、") && looks_like_name(item.text()) &&
        passage_.vocabulary.frequency(item.text()) < EVERYDAY_WORD)
      return true;
    return (contains(gap, U" ") && sounds_like_name(item.text())) || reads_as_name(item.range());
  }

  bool is_whole_words(Range range) const {
    return range.start >= 0 && range.end <= length(text_) && passage_.is_boundary(range.start) &&
           passage_.is_boundary(range.end);
  }

  Name listed_before(Range name) const {
    return is_one_of(char_at(text_, name.start - 1), U"、和及与") ? name_before(name.start - 1, false)
                                                                  : std::nullopt;
  }

  bool begins_with_surname(Offset start) const {
    return passage_.is_boundary(start) && surname_length(slice_from(text_, start)) > 0 &&
           !is_one_of(text_[start], FUNCTION_CHARACTERS);
  }

  // In running text a name is what the model takes for one and has a surname, or what sounds like one and
  // does not begin with an everyday word (商标|权).
  bool reads_as_name(Range range) const {
    const TextView name = slice(text_, range);
    if (length(name) != range.length() || !std::ranges::all_of(name, is_han)) return false;
    if (passage_.is_named(range.start) && passage_.is_named(range.end - 1) && looks_like_name(name))
      return true;
    if (is_one_of(name[0], FUNCTION_CHARACTERS) || !sounds_like_name(name)) return false;
    if (surname_length(name) == 0 && !passage_.is_named(range.end - 1)) return false;
    const int common = name.size() == 2 ? EVERYDAY_WORD : 5 * RARE_WORD;
    return surname_length(name) == 2 || passage_.vocabulary.frequency(after(name, 0, 2)) < common;
  }

  // After a colon the label alone vouches for a person. A blank or a tab is a weaker tie.
  Name field_value_at(Offset start, bool only_persons) const {
    const Match value = RE_FIELD_VALUE.match(text_, start);
    if (!value) return name_at(start);
    const TextView name = value.text();
    const bool after_colon = contains_any_char(before(text_, start, 6), U":】");
    const bool vouched = after_colon && could_be_name(name) && (only_persons || compact(name).size() < 4);
    return vouched || looks_like_name(name) || sounds_like_name(name) ? value.range() : name_at(start);
  }

  Name name_at(Offset start) const {
    const Offset surname = std::max<Offset>(1, surname_length(slice_from(text_, start)));
    for (const Offset given : {2, 1}) {
      const Range name{start, start + surname + given};
      const bool ends_in_function_word = given == 2 && passage_.is_boundary(name.end - 1) &&
                                         is_one_of(char_at(text_, name.end - 1), FUNCTION_CHARACTERS);
      if (is_whole_words(name) && !ends_in_function_word && reads_as_name(name)) return name;
    }
    return std::nullopt;
  }

  // 符传武 needs no cue: it sounds like a name, and is no word in any reading.
  Name unknown_name_at(Offset start) const {
    const Offset surname = surname_length(slice_from(text_, start));
    const Range name{start, start + surname + 2};
    if (surname == 0 || !sounds_like_name(slice(text_, name)) || !reads_as_name(name)) return std::nullopt;
    const bool is_phrase = contains_any_char(slice(text_, name), FUNCTION_CHARACTERS) ||
                           contains_any_char(slice(text_, name), U"年月人有可一中来方");
    if (is_phrase || !passage_.is_boundary(start)) return std::nullopt;
    return passage_.is_unknown({start + surname - 1, name.end}) ? Name(name) : std::nullopt;
  }

  // Before 先生 or an ID number, whatever has a surname is a name.
  Name name_before(Offset end, bool vouched) const {
    for (const Offset size : {4, 3, 2}) {
      const Range name{end - size, end};
      if (!is_whole_words(name)) continue;
      const bool stands_alone = !is_han(char_at(text_, end));
      if (reads_as_name(name) || (vouched && stands_alone && looks_like_name(slice(text_, name))))
        return name;
    }
    return std::nullopt;
  }

  // 约翰·史密斯: the words on both sides of the dot.
  Name transcribed_around(Range dot) const {
    const Range name{passage_.artifacts.word_at(dot.start).start,
                     passage_.artifacts.word_at(dot.end - 1).end};
    const bool named = passage_.is_named(dot.start) || passage_.is_named(dot.end - 1);
    if (!named || leading_place_length(slice(text_, name)) > 0) return std::nullopt;
    return could_be_name(slice(text_, name)) ? Name(name) : std::nullopt;
  }

  // The model cuts off a compound or rare surname (欧阳|建国), or the last character (熊汉|生).
  Name completed(Range found) const {
    for (const Range name : {Range{found.start - 2, found.end}, Range{found.start - 1, found.end},
                             Range{found.start, found.end + 2}, Range{found.start, found.end + 1}}) {
      if (!is_whole_words(name)) continue;
      const TextView added = name.start < found.start ? slice(text_, name.start, found.start)
                                                      : slice(text_, found.end, name.end);
      // 找|王磊 was whole already.
      const bool is_a_word = name.start < found.start && surname_length(added) < 2 &&
                             sounds_like_name(slice(text_, found)) &&
                             passage_.vocabulary.frequency(added) >= EVERYDAY_WORD;
      if (!contains_any_char(added, FUNCTION_CHARACTERS) && !is_a_word && reads_as_name(name)) return name;
    }
    return looks_like_name(slice(text_, found)) ? Name(found) : std::nullopt;
  }

  const Passage& passage_;
  TextView text_;
  Spans spans_;
  // Where a list has been read on already, so that a long one is read once.
  std::unordered_set<Offset> read_after_;
  std::unordered_set<Offset> read_before_;
};

const Lexicon TITLES_AFTER_NAME{TITLES, HONORIFICS};
const Lexicon DEEDS_AFTER_NAME{DEEDS};

}  // namespace

Offset title_after(TextView text, Range name) {
  const TextView person = slice(text, name);
  const TextView rest = slice_from(text, name.end);
  const Offset title =
      std::max<Offset>(TITLES_AFTER_NAME.prefix_of(rest), RE_SHORT_FORM_OF_ADDRESS.match(rest) ? 1 : 0);
  if (title == 0 || person.empty()) return 0;
  // Leong女士
  if (!std::ranges::all_of(person, is_han)) {
    return RE_LATIN_NAME.matches(person) && is_one_of(rest[0], U"先女小博") ? title : 0;
  }
  const bool is_surname = length(person) == surname_length(person);
  return is_surname || looks_like_name(person) ? title : 0;
}

Offset title_after_name(TextView name) {
  for (Offset title = std::min<Offset>(3, length(name)); title > 0; --title) {
    if (title_after(name, {0, length(name) - title}) == title) return title;
  }
  return 0;
}

bool is_title(TextView word) {
  return TITLES_AFTER_NAME.contains(word);
}

bool begins_with_title(TextView rest) {
  return TITLES_AFTER_NAME.prefix_of(rest) > 0;
}

bool may_end_name_before(TextView rest) {
  return rest.empty() || !is_han(rest[0]) || is_one_of(rest[0], FUNCTION_CHARACTERS) ||
         begins_with_title(rest) || DEEDS_AFTER_NAME.prefix_of(rest) > 0;
}

Spans recognize_persons(const Passage& passage) {
  return PersonFinder(passage).find();
}

}  // namespace velmora::recognizers
