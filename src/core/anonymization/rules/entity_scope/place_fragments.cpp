// Pieces of longer words and numbers that the model takes for places.
#include "core/anonymization/rules/entity_scope/entity_scope.h"

namespace velmora::rules {
namespace {

const Regex RE_RANK{UR"(第?\d{1,3})"};
const Regex RE_PHASE{UR"([一二三四五六七八九十\d]+期)"};
// 表3-2, 续表4
const Regex RE_TABLE_CAPTION{UR"(表\d)"};
// Matched against the whole name: 3-2 fits, and so does a lone 二 or 号, but 十二 does not, since the
// second branch takes one character.
const Regex RE_CAPTION_NUMBER{UR"([\d\-－—、.．]+|[一二三四五六七八九十号])"};
const Regex RE_TABLE_OR_CHAPTER{UR"((?:表\d|续表|估算|气象|分月度|章节|条款))"};
// 国发[2020]12号
const Regex RE_ISSUER{UR"((?:国发|发改|税|令|规|建|商|银|国资))"};
// Tied to the end of the left side, so the number must follow the bracketed year directly, as in
// 国发[2020]|12.
const Regex RE_ISSUER_AND_YEAR{UR"((?:国发|发改|税|令|规|建|商|银|国资)\[\d{4}\]\s*$)"};
const Regex RE_SEQUENCE_NUMBER{UR"(\d{1,4})"};
const Regex RE_AFTER_BRACKETED_NUMBER{UR"(\d{1,4}\s*\]\s*$)"};

bool follows_a_digit(const Mention& mention) {
  const TextView left = trim_right(mention.left);
  // Blanks before the mention are skipped. The test for empty must come first, because `back()`
  // needs a character.
  return !left.empty() && is_digit(left.back());
}

}  // namespace

// The first three names are broken pieces in themselves. The others are real words or single
// characters, so they count only when the neighbouring text completes them, as in 外|高加索.
bool is_cn_split_macro_continent_fragment_not_address(const Mention& mention) {
  const TextView name = mention.name;
  if (equals_any(name, {U"连接亚", U"欧大陆", U"连接欧"})) return true;
  if (equals_any(name, {U"高加索地区", U"高加索"})) return mention.left.ends_with(U'外');
  if (name == U"外") return mention.right.starts_with(U"高加索");
  return equals_any(name, {U"亚", U"欧"}) &&
         contains_any(compact(around(mention.text, mention.range, 4, 8)), {U"亚欧大陆", U"欧亚大陆"});
}

// Covers single characters cut from phrases on the continents: 非 from 亚欧非, and 十 from 欧亚|十|字路口.
// For 亚 and 欧 the context needs both a form of 欧亚 and a cue such as 枢纽.
bool is_cn_macro_region_non_not_address(const Mention& mention) {
  const Words continents = {U"欧亚", U"亚欧"};
  if (mention.name == U"非") {
    return contains_any(compact(around(mention.text, mention.range, 4, 4)), {U"亚欧非", U"欧亚非"});
  }
  if (mention.name == U"十") {
    return ends_with_any(trim_right(mention.left), continents) && mention.right.starts_with(U"字路口");
  }
  return equals_any(mention.name, {U"亚", U"欧"}) && contains_any(mention.context, continents) &&
         contains_any(mention.context,
                      {U"大陆", U"商贸", U"枢纽", U"十字", U"路口", U"非大陆", U"致力于", U"连接"});
}

// Either half of a split name may be the mention, so both sides are tested: 第|比利斯 is caught from 第
// by its right and from 比利斯 by its left. 号, 一, 二 and 三 need a table or chapter word close by.
bool is_cn_split_country_city_fragment_not_address(const Mention& mention) {
  const TextView name = mention.name;
  const TextView right = mention.right;
  if (name == U"格") return right.starts_with(U"鲁吉亚");
  if (name == U"格鲁吉" || name == U"和中") return right.starts_with(U'亚');
  if (name == U"比利斯") return trim_right(mention.left).ends_with(U'第');
  if (name == U"第") return right.starts_with(U"比利斯");
  return name == U"格地区" || (equals_any(name, {U"号", U"一", U"二", U"三"}) &&
                               RE_TABLE_OR_CHAPTER.found_in(around(mention.text, mention.range, 12, 12)));
}

bool is_cn_world_ranking_digit_not_address(const Mention& mention) {
  const TextView name = mention.name;
  // Serves tables in which a bare rank follows the year, without 第 or 位 around it.
  const bool after_year = !name.starts_with(U'第') && trim_right(mention.left).ends_with(U'年') &&
                          contains_any(mention.context, {U"排名", U"位", U"自由度", U"营商"});
  // In 营商环境排名第7位 the mention 第7 passes because 位 follows it, and the mention 位 passes because a
  // digit precedes it. The ranking words below are required in both cases.
  const bool rank = name == U"位" ? follows_a_digit(mention)
                                  : RE_RANK.matches(name) && (mention.right.starts_with(U'位') || after_year);
  return rank && contains_any(mention.context,
                              {U"排名", U"位上升", U"营商环境", U"经济自由度", U"改革国家", U"世界银行"});
}

// The phase may be whole, as in 二期, or cut, as in 二|期. The cut form accepts only 一 to 五 and has
// its own context words, among them 项目 and an opening bracket.
bool is_cn_construction_phase_not_address(const Mention& mention) {
  if (RE_PHASE.matches(mention.name)) {
    return RE_TABLE_CAPTION.found_in(mention.context) ||
           contains_any(mention.context, {U"工程", U"建设", U"改造", U"续表", U"投资估算", U"流动资金"});
  }
  return equals_any(mention.name, {U"一", U"二", U"三", U"四", U"五"}) && mention.right.starts_with(U'期') &&
         contains_any(mention.context, {U"项目", U"工程", U"建设", U"+", U"＋", U"（", U"("});
}

bool is_cn_feasibility_table_caption_fragment_not_address(const Mention& mention) {
  // The number only: in 代表|北京市 a 表 stands before a real place.
  return RE_CAPTION_NUMBER.matches(mention.name) &&
         (trim_right(mention.left).ends_with(U'表') || RE_TABLE_CAPTION.found_in(mention.context));
}

// In 国发[2020]12号 the mention 号 passes because a digit precedes it and 国发 stands on the left, and
// 12 passes because issuer and year come directly before it.
bool is_cn_document_ref_number_fragment_not_address(const Mention& mention) {
  if (mention.name == U"号") {
    return RE_AFTER_BRACKETED_NUMBER.found_in(mention.left) ||
           (follows_a_digit(mention) &&
            (mention.right.starts_with(U'《') || RE_ISSUER.found_in(mention.left)));
  }
  // The second way needs no square brackets: in 国发〔2020〕12号 the number 12 passes through 号 on its
  // right and 国发 on its left.
  return RE_SEQUENCE_NUMBER.matches(mention.name) &&
         (RE_ISSUER_AND_YEAR.found_in(mention.left) ||
          (mention.right.starts_with(U'号') && RE_ISSUER.found_in(mention.left)));
}

// 空气站 is dropped only as the tail of 压缩空气站 or 仪表空气站. The range is trimmed first, so that the left
// side ends where the word itself begins.
bool is_cn_compressed_air_station_fragment(const Mention& mention) {
  return mention.name == U"空气站" &&
         ends_with_any(compact(left_of(mention.text, trim_range(mention.text, mention.range), 40)),
                       {U"压缩", U"仪表"});
}

}  // namespace velmora::rules
