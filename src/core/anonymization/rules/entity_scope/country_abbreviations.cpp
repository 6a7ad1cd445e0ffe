// Countries and languages written with one character each.
#include "core/anonymization/rules/entity_scope/entity_scope.h"

namespace velmora::rules {
namespace {

// 中, 中俄, 美
const Regex RE_COUNTRY_ABBREVIATION{UR"([中俄美英法德日印阿韩朝格亚欧土哈]{2}|[中阿俄美英法德日韩格])"};
const Regex RE_RELATION_WORD{
    UR"((?:双边|建交|经贸|贸易|协定|协议|友谊|伙伴|来源国|关系|之间|签署|启动|自贸|承认|独立))"};

// Order counts in the lookup, so each pair is listed both ways. 美 is missing from the single
// languages below, so 美英 is recognised when the candidate holds both characters, not when it is
// cut in two.
constexpr auto CN_TRANSLATION_LANG_PAIR_COMPACT = std::to_array<TextView>(
    {U"英中", U"中英", U"英日", U"日英", U"英法", U"法英", U"英德", U"德英", U"英韩", U"韩英", U"英俄",
     U"俄英", U"英西", U"西英", U"英阿", U"阿英", U"英葡", U"葡英", U"英意", U"意英", U"美英", U"英美",
     U"中日", U"日中", U"中美", U"美中", U"中俄", U"俄中", U"中法", U"法中", U"中德", U"德中", U"中韩",
     U"韩中", U"日韩", U"韩日", U"日法", U"法日", U"日德", U"德日", U"法德", U"德法", U"法俄", U"俄法",
     U"西中", U"中西", U"葡中", U"中葡", U"泰中", U"中泰", U"越中", U"中越"});
// These characters go unescaped into a regex character class as well as into a lookup. A language
// added here also needs a row in the table below, or a candidate cut after it is not recognised
// before a second language.
constexpr TextView CN_TRANSLATION_LANG_SINGLE = U"中日韩英法德俄阿意西葡泰越";
// The languages that may follow each of `firsts` in a pair.
struct SecondLanguages {
  // Each character is a language of its own, so one row can serve several: 俄阿意西葡 stands for five
  // first languages with the same partners.
  TextView firsts;
  TextView seconds;
};
constexpr auto CN_TRANSLATION_SAFE_SECOND_CHAR = std::to_array<SecondLanguages>({
    {U"中", U"日英法德俄韩阿意西葡泰越"},
    {U"日", U"中英法德韩俄"},
    {U"韩", U"中英日法德俄"},
    {U"英", U"中法德日韩俄阿意西葡泰越"},
    {U"法", U"中英德日韩俄"},
    {U"德", U"中英法日韩俄"},
    {U"俄阿意西葡", U"中英法德日韩"},
    {U"泰越", U"中英法日韩"},
});
// 语种：, and 语种：英 with the first language in group 1.
const Regex CN_TRANSLATION_LABEL_RE{concat(
    UR"((?:方向|语种|语言|语言对|翻译对|翻译|译文|译入|译出|互译|对译|笔译|口译|双语|版式|版面|源语言|)"
    UR"(目标语言|源文|目标文|工作语言|母语))",
    UR"(\s*[:：]\s*+([)", CN_TRANSLATION_LANG_SINGLE, UR"(])?\s*$)")};

bool opens_a_language_pair(char32_t language, char32_t next) {
  // 译 may follow whichever language, but 文 just the six listed: 英|文 passes and 中|文 does not.
  if (next == U'译' || (next == U'文' && is_one_of(language, U"英法德俄韩日"))) return true;
  return std::ranges::any_of(CN_TRANSLATION_SAFE_SECOND_CHAR, [&](const SecondLanguages& row) {
    return is_one_of(language, row.firsts) && is_one_of(next, row.seconds);
  });
}

}  // namespace

bool is_cn_party_side_token_not_address(const Mention& mention) {
  // The word must follow 中方 directly, as the right side is not trimmed.
  return mention.name == U"中方" &&
         starts_with_any(mention.right, {U"企业", U"政府", U"代表", U"单位", U"提供的", U"提交"});
}

bool is_cn_georgia_short_name_not_address(const Mention& mention) {
  // One side is enough: 格|政府 passes by what follows, 囿于|格 by what precedes.
  return mention.name == U"格" &&
         (starts_with_any(mention.right, {U"政府", U"正在", U"为", U"地区", U"方", U"也"}) ||
          ends_with_any(trim_right(mention.left), {U"囿于", U"将", U"把"}));
}

bool is_cn_country_abbr_in_narrative_not_address(const Mention& mention) {
  const TextView name = mention.name;
  // Each of the three single characters returns from its own branch, so the 苏联 test at the end is
  // reached by other names alone.
  if (name == U"阿") {
    return starts_with_any(mention.right,
                           {U"最", U"对", U"铁路", U"年", U"的", U"也", U"将", U"曾", U"占", U"1/"});
  }
  if (name == U"中") {
    // This is 中国 cut after its first character. Address wording nearby keeps the candidate, since
    // the cut may then lie within an address.
    return mention.right.starts_with(U'国') &&
           !contains_any(mention.context, {U"地址", U"街", U"路", U"号", U"室"});
  }
  if (name == U"车") {
    return trim_right(mention.left).ends_with(U"中国") &&
           starts_with_any(mention.right, {U"股", U"集团", U"有限", U"公司"});
  }
  // 苏联 may be part of the name, so 前苏联 passes too if 解体 is near.
  return contains(name, U"苏联") && contains_any(mention.context, {U"加盟共和国", U"解体"});
}

bool is_cn_bilateral_relation_token_not_address(const Mention& mention) {
  const TextView name = mention.name;
  if (length(name) > 2 || has_address_wording(mention, U"路")) return false;
  if (is_cn_party_side_token_not_address(mention)) return true;
  // A pair cut in the middle, 中|俄, is accepted without a relation word. The second half, 中|格,
  // needs one right after it, as the next test shows.
  if (name == U"中" && is_one_of(char_at(mention.right, 0), U"格阿亚俄韩日")) return true;
  if (equals_any(name, {U"格", U"阿"}) && trim_right(mention.left).ends_with(U'中') &&
      starts_with_any(mention.right, {U"之间", U"双边", U"签署", U"启动", U"自贸", U"政府", U"方"})) {
    return true;
  }
  // 印, 朝, 亚, 欧, 土 and 哈 count in a pair but not alone. 中美 passes near 经贸; without a relation word
  // in the context it does not.
  return RE_COUNTRY_ABBREVIATION.matches(name) && RE_RELATION_WORD.found_in(mention.context);
}

bool is_cn_translation_direction_abbr_not_address(const Mention& mention) {
  const TextView name = mention.name;
  // The label must reach up to the candidate. Group 1 is set when the first language already lies
  // on the left, as in 语种：英|中.
  const Match label = CN_TRANSLATION_LABEL_RE.search(mention.left);
  if (!label || name.empty() || has_address_wording(mention, U"路")) return false;
  // Joining group 1 to the name treats 语种：|英中 and 语种：英|中 alike: both give 英中.
  if (equals_any(concat(label.text(1), name), CN_TRANSLATION_LANG_PAIR_COMPACT)) return true;
  // What remains is a candidate that is itself the first language, 语种：|英|中. If group 1 were set,
  // the candidate would be the second language, and the lookup above has already decided that.
  return !label.has(1) && length(name) == 1 && is_one_of(name[0], CN_TRANSLATION_LANG_SINGLE) &&
         opens_a_language_pair(name[0], char_at(trim_left(mention.right), 0));
}

}  // namespace velmora::rules
