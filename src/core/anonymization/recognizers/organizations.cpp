// Organisations, found from their endings, from a brand before a trade word, and after the labels of parties.
#include "core/anonymization/recognizers/company_names.h"
#include "core/anonymization/recognizers/pattern_rule.h"
#include "core/anonymization/recognizers/person_names.h"
#include "core/anonymization/recognizers/places.h"
#include "core/anonymization/recognizers/recognizers.h"

namespace velmora::recognizers {
namespace {

using nlp::Word;
using nlp::WordClass;

constexpr Offset LONGEST_NAME = 32;
constexpr Offset LONGEST_LOOSE_BRAND = 5;

// The model makes one word of two names joined by these: 青禾智能向澜桥公司.
constexpr TextView JOINERS = U"向与及";

// Words that stand before a name and are no part of it.
const Lexicon LEAD_INS{
    UR"(
与 和 及 或 同 由 向 为 系 是 在 对 将 经 从 给 就 以 被 让 的 了 于 至 到 按 因 如 若 即 致 现 兹 受 据
称 除 自 等 已 应 并 其 该 各 请 送 报 诉 以及 委托 授权 聘请 指定 根据 依据 按照 鉴于 关于 通过 经由
提交 交由 报送 报请 收购 持有 入职 加入 担任 任职 就职 代表 包括 确认 同意 通知 要求 收到 接受 作为 成立
设立 承担 支付 选定 确定 感谢 来自 抄送 详见 采用 使用 购买 位于 提请 诉至 汇入 存入 转入 所在地 住所地
名下 旗下 会同 交给 卖给 租给 送至 运至 未经 原名 更名 拥有 商铺)"};

// Endings that seldom follow anything but a name. After the others the model must have seen one.
const Lexicon NAMING_KINDS{
    U"集团 事务所 律所 律师行 商行 经营部 门市部 合作社 幼儿园 中学 小学 学校 大学 药房 超市 酒店 宾馆 "
    U"饭店 旅行社 工作室 农场 养殖场 面馆 饭馆 茶馆 餐馆"};

// Trade words that are also what a party does or has.
const Lexicon SENTENCE_WORDS{
    U"租赁 担保 检测 咨询 包装 制造 监理 建设 装饰 教育 控股 快递 股份 材料 劳务 数据"};

// (北京) or (集团) within a name
const Regex RE_INNER_BRACKETS{UR"(\((\p{sc=Han}{2,8})\)$)"};

// 海淀支行 after a bank, 第二分公司 after a company
const Regex RE_BRANCHES{
    UR"((?:(?:(?![与和及或的在向由为是对将其等各]|设立|下[设属])[\p{sc=Han}0-9]){0,12}?)"
    UR"((?:[分支]公司|[分支]行|[分支]局|供电[局所]|营业部|分理处|办事处|分所|分院|分厂|分店)){0,3})"};

const Regex RE_PARTY_FIELD{concat(
    any_of(U"第三人 原告 被告 甲方 乙方 丙方 丁方 买方 卖方 供方 需方 出租方 承租方 转让方 受让方 委托方 "
           U"受托方 托运方 承运方 收货方 发包人 承包人 供应商 采购人 招标人 中标人 单位名称 公司名称 "
           U"企业名称 账户名称 户名 开户名 开户行 开户银行 用人单位 工作单位 收款单位 建设单位 施工单位 "
           U"监理单位 设计单位 中标单位 证券简称 股票简称",
           true),
    FIELD_GAP,
    UR"((?<value>[\p{sc=Han}A-Za-z*](?:[\p{sc=Han}A-Za-z0-9·&]|)"
    UR"(\(\p{sc=Han}{2,6}\)(?=\p{sc=Han})){3,39}+)(?=[\n\t(\]】_ ,;。]|$))")};
// 株式会社森泽化研 has its legal form in front.
const Regex RE_JAPANESE_COMPANY{
    UR"((?:(?<!\p{sc=Han})|(?<=[与和及由向]))株式会社\p{sc=Han}{2,8}(?!\p{sc=Han}))"};
const Regex RE_BEFORE_PARTY{UR"((?:[由与向经]|委托|客户|[交卖租转]给|入职)$)"};
const Regex RE_CLAUSE_WORD{
    UR"([的了应须将并或如未]|不能|负责|同意|有权|不得|按照|承担|提供|签字|签章|盖章|代表|以下|如下|)"
    UR"(日期|地址|电话|[甲乙丙双]方)"};

bool is_name_character(char32_t c) {
  return is_han(c) || is_ascii_alnum(c) || is_one_of(c, U"·&");
}

bool is_nominal(const Word& word) {
  return word.word_class == WordClass::Name || word.word_class == WordClass::Noun ||
         word.word_class == WordClass::Adjective;
}

// The words that run up to `end` without a break, the nearest first. Inner brackets count as one noun.
std::vector<Word> words_before(const Passage& passage, Offset end) {
  std::vector<Word> words;
  for (Offset start = end; end - start < LONGEST_NAME; start = words.back().start) {
    const Match brackets = char_at(passage.text, start - 1) == U')'
                               ? RE_INNER_BRACKETS.search(before(passage.text, start, 10))
                               : Match();
    if (brackets && !ROLE_WORDS.contains(brackets.text(1)) &&
        !contains_any(brackets.text(1), {U"章", U"签"})) {
      words.push_back({{start - brackets.range().length(), start}, WordClass::Noun});
      continue;
    }
    if (!is_name_character(char_at(passage.text, start - 1))) break;
    const Word whole = passage.artifacts.word_at(start - 1);
    Word& word = words.emplace_back(Word{{start - 1, start}, whole.word_class});
    const auto continues = [&](Offset at) {
      return is_name_character(passage.text[at]) && !is_one_of(passage.text[at], JOINERS);
    };
    while (word.start > whole.start && continues(word.start) && continues(word.start - 1)) --word.start;
  }
  return words;
}

// Whether a lead-in of one character is part of the name all the same: of a word in it (万向, but not
// 乙方|向), of a brand that would else be missing (和|平有限公司), or between the duties of a bureau.
bool is_part_of_name(const Passage& passage, Offset at, Range ending) {
  const TextView text = passage.text;
  if (text[at] == U'的' || ROLE_WORDS.suffix_of(before(text, at, 4)) > 0) return false;
  const Range word = passage.vocabulary.word_at(text, at);
  if (word.length() > 1 && word.end <= ending.start) return true;
  if (ends_with_any(slice(text, ending), {U"局", U"厅", U"委员会"})) return is_one_of(text[at], U"和与");
  return LEGAL_FORMS.contains(slice(text, ending)) && is_one_of(text[at], U"向和同经就兹自致") &&
         is_generic_organization(slice(text, at + 2, ending.start));
}

// Cuts `words` at the first that cannot belong to the name.
void cut_at_lead_in(const Passage& passage, Range ending, std::vector<Word>& words) {
  const auto stop = std::ranges::find_if(words, [&](const Word& word) {
    const TextView spelling = slice(passage.text, word);
    if (spelling.size() == 1 && is_part_of_name(passage, word.start, ending)) return false;
    const bool has_brand = !is_generic_organization(slice(passage.text, word.end + 1, ending.start));
    const bool ends_another =
        has_brand && (spelling.ends_with(U"公司") || is_one_of(spelling.back(), U"年月日"));
    return LEAD_INS.contains(spelling) || ROLE_WORDS.contains(spelling) || ends_another;
  });
  words.erase(stop, words.end());
}

// The model takes many brands for verbs or adverbs (远大, 放心, 必达). So a name reaches back to its place if
// it has one, and else over its nouns; a registered name also over whatever short stretch is left.
Offset start_of_name(const Passage& passage, Range ending) {
  const TextView text = passage.text;
  std::vector<Word> words = words_before(passage, ending.start);
  cut_at_lead_in(passage, ending, words);
  const auto place = std::ranges::find_if(words, [&](const Word& word) {
    return word.word_class == WordClass::Name &&
           leading_place_length(slice(text, word.start, ending.start), true) > 0;
  });
  const bool registered = LEGAL_FORMS.contains(slice(text, ending));

  Offset start = ending.start;
  Offset trade_start = ending.start;
  for (auto word = words.begin(); word != words.end(); ++word) {
    bool belongs = false;
    if (place != words.end()) {
      belongs = word <= place || word->word_class == WordClass::Name;
    } else if (start == trade_start &&
               (text[word->start] == U'(' || is_generic_organization(slice(text, *word)))) {
      belongs = true;
      trade_start = word->start;
    } else {
      belongs =
          is_nominal(*word) || trade_start - start == 1 ||
          (registered && (trade_start == start || trade_start - words.back().start <= LONGEST_LOOSE_BRAND));
    }
    if (!belongs) break;
    start = word->start;
  }
  return start;
}

bool holds_a_name(const Passage& passage, Range range) {
  for (Offset at = range.start; at < range.end; ++at) {
    if (passage.is_named(at)) return true;
  }
  return sounds_like_brand(after(passage.text, range.start, 2));
}

void add_by_ending(const Passage& passage, Spans& spans) {
  const TextView text = passage.text;
  for (Offset at = 1; at < length(text); ++at) {
    const Offset legal_form = LEGAL_FORMS.prefix_of(slice_from(text, at));
    const Range ending{at, at + (legal_form ? legal_form : KINDS_OF_BODY.prefix_of(slice_from(text, at)))};
    if (ending.empty()) continue;
    at = ending.end - 1;
    // 局 in 局部, 厂 in 厂房
    if (!legal_form && !passage.is_boundary(ending.end)) continue;

    const Range name{start_of_name(passage, ending), ending.end};
    if (ending.start - name.start < 2 || is_generic_organization(slice(text, name)) ||
        is_legal_form_description(slice(text, name)))
      continue;
    if (!legal_form && !NAMING_KINDS.contains(slice(text, ending)) && !holds_a_name(passage, name)) continue;
    spans.push_back({{name.start, RE_BRANCHES.match(text, name.end).end()},
                     Entity::Organization,
                     legal_form ? CHECKED : LIKELY});
  }
}

// The brand that ends at `end`: a name to the model, or two or three characters that sound like a brand, or
// that are no word at all.
std::optional<Range> brand_before(const Passage& passage, Offset end) {
  const Word word = passage.artifacts.word_at(end - 1);
  for (const Offset size : {Offset{3}, Offset{2}, end - word.start}) {
    const Range range{end - size, end};
    const TextView brand = slice(passage.text, range);
    if (size < 2 || size > 4 || length(brand) != size || !std::ranges::all_of(brand, is_han)) continue;
    if (LEAD_INS.contains(after(brand, 0, 1)) || is_only_places(brand) || is_generic_organization(brand) ||
        !passage.is_boundary(range.start))
      continue;
    const bool everyday = passage.vocabulary.frequency(brand) >= EVERYDAY_WORD;
    const bool named = word.word_class == WordClass::Name && word.start == range.start;
    const auto is_seldom_alone = [&](const char32_t& c) {
      return passage.vocabulary.frequency({&c, 1}) < 2 * EVERYDAY_WORD;
    };
    const bool coined = size == 2 && passage.vocabulary.frequency(brand) == 0 && passage.is_unknown(range) &&
                        std::ranges::all_of(brand, is_seldom_alone);
    if (named || coined ||
        (sounds_like_brand(brand) && !everyday &&
         (size == 2 || passage.is_unknown({range.start, range.start + 1}))))
      return range;
  }
  return std::nullopt;
}

// 恒信科技, which the document may never spell out.
void add_by_trade(const Passage& passage, Spans& spans) {
  for (Offset at = 2; at < length(passage.text); ++at) {
    const Offset end = at + CLOSING_TRADES.prefix_of(slice_from(passage.text, at));
    if (end == at || !passage.is_boundary(end)) continue;
    const auto brand = brand_before(passage, at);
    if (!brand || KINDS_OF_BODY.suffix_of(slice(passage.text, *brand)) > 1) continue;
    // In 由王磊担保 and 向华星租赁厂房 the word belongs to the sentence.
    const bool of_the_sentence = passage.artifacts.word_at(at).word_class == WordClass::Verb ||
                                 looks_like_name(slice(passage.text, *brand));
    if (of_the_sentence && SENTENCE_WORDS.contains(slice(passage.text, at, end))) continue;
    spans.push_back({{brand->start, end}, Entity::Organization, LIKELY});
  }
}

// 委托谱尼测试出具报告: a name of no known kind, and no word, where only a party can stand.
void add_by_position(const Passage& passage, Spans& spans) {
  for (const Word& word : passage.artifacts.words) {
    const TextView name = slice(passage.text, word);
    if (word.word_class != WordClass::Name || name.size() < 3 || name.size() > 6 ||
        !std::ranges::all_of(name, is_han))
      continue;
    if (!RE_BEFORE_PARTY.found_in(left_of(passage.text, word, 2)) ||
        !passage.is_unknown({word.start, word.start + 2}))
      continue;
    if (!overlaps_any(word, passage.artifacts.entities))
      spans.push_back({word, Entity::Organization, LIKELY});
  }
}

void add_by_label(TextView text, Spans& spans) {
  for (const Range name : RE_JAPANESE_COMPANY.find_ranges(text))
    spans.push_back({name, Entity::Organization, CHECKED});
  for (const Match& party : RE_PARTY_FIELD.find_all(text)) {
    const TextView value = party.text(U"value");
    const bool has_ending = LEGAL_FORMS.suffix_of(value) || KINDS_OF_BODY.suffix_of(value);
    if (has_ending ? contains(value, U"的")
                   : RE_CLAUSE_WORD.found_in(value) || value.size() > 16 || looks_like_name(value))
      continue;
    spans.push_back({party.range(U"value"), Entity::Organization, has_ending ? LABELLED : LIKELY});
  }
}

}  // namespace

Spans recognize_organizations(const Passage& passage) {
  Spans spans;
  add_by_ending(passage, spans);
  add_by_trade(passage, spans);
  add_by_position(passage, spans);
  add_by_label(passage.text, spans);
  return spans;
}

}  // namespace velmora::recognizers
