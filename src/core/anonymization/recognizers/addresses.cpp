// Chinese addresses down to the room, and postcodes.
#include "core/anonymization/recognizers/pattern_rule.h"
#include "core/anonymization/recognizers/places.h"
#include "core/anonymization/recognizers/recognizers.h"

namespace velmora::recognizers {
namespace {

constexpr int MOST_PARTS = 16;
constexpr int MOST_DOUBTS = 3;

// A character of a street's or building's name, kana too (霞ヶ関): not one that begins the rest of the
// sentence.
constexpr TextView NAME_CHARACTER =
    UR"((?:(?![的与及或在由为是将至向于等其该内]|进行|办理|签订|签署|提供|所有|用于|作为|负责|设立|)"
    UR"(出租|召开|举行|)"
    UR"(交[付货]|人民法院|仲裁|有限|公司|项目|工程|范围|以下|[甲乙双]方))"
    UR"([\p{sc=Han}\p{sc=Hiragana}\p{sc=Katakana}A-Za-z·]))";
constexpr TextView AREA = U"(?:自治[区州县]|街道|[省市区县旗镇乡村盟州県郡])";
constexpr TextView STREET = U"(?:大道|大街|公路|胡同|[路街巷弄道])";
constexpr TextView SITE =
    U"(?:大厦|大楼|广场|中心|花园|家园|公寓|公馆|小区|社区|新村|园区|产业园|工业园|科技园|软件园|"
    U"物流园|基地|商城|市场|码头|写字楼|"
    U"别墅|山庄|雅居|[园苑城府湾庭里厦楼馆港])";
// 二丁目3番17号 and 3番地 in Japan
constexpr TextView UNIT =
    U"(?:号楼|号院|号馆|号门|号库|单元|地块|丁目|番地|[号栋幢座楼层室房户组队弄期区段排铺库番])";

// 88号, B栋, 东3-5层, 四段
const Text NUMBERED_PART =
    concat(U" ?-?(?:[第附甲乙丙东南西北负]|地下)?",
           U"(?:[A-Za-z]{0,2}-?[0-9]{1,5}[A-Za-z]?(?:[-、~/至][A-Za-z]?[0-9]{1,5}){0,4}|",
           U"[A-Za-z]|[一二三四五六七八九十]{1,3}) ?", UNIT);
// 滨江区, 江陵路, 万轮科技园
const Text NAMED_PART = concat(NAME_CHARACTER, U"{1,10}?(?:", AREA, U"|", STREET, U"|", SITE, U")");
// 1203 after 3号楼, the 之1 of 3楼之1 in Taiwan, a crossing, or what a depot or a shop has in place of a room
constexpr TextView LAST_PART =
    UR"((?:(?<=[楼层号])之[0-9一二三四五六七八九十]{1,3}(?![0-9])|)"
    UR"((?<=[楼层栋幢座元厦号园苑区寓])[ -]?[A-Z]?[0-9]{1,5}(?:-[0-9]{1,4}){0,2}[A-Z]?+)"
    UR"((?![0-9.%]| ?[年月日元万平个天时])|)"
    UR"((?:与\p{sc=Han}{2,6}[路街道])?交[叉汇]?[口处](?:[东南西北]{1,2}[角侧])?|)"
    UR"([东南西北中][侧段区塔楼座]|铺|网点|厂房|仓库|商铺|车间)?)";

const Regex RE_NUMBERED_PART{NUMBERED_PART};
const Regex RE_NAMED_PART{NAMED_PART};
const Regex RE_LAST_PART{LAST_PART};
// 开元四季8-1-1102
const Regex RE_ESTATE_AND_FLAT{
    concat(NAME_CHARACTER, UR"({2,8}[A-Z0-9]{1,3}(?:-[0-9]{1,4}){2}室?(?![0-9]))")};
const Regex RE_UNENDED_NAME{concat(NAME_CHARACTER, U"{2,8}?(?=", NUMBERED_PART, U")")};
const Regex RE_NUMBERED{concat(U"(?:", STREET, U"|", SITE, U"|村)(?=", NUMBERED_PART, U")")};
const Regex RE_DETAIL{concat(STREET, U"|", SITE, U"|[镇乡村区县号栋幢座室层]")};

constexpr TextView ADDRESS_LABELS =
    U"地址 住址 住所 住所地 所在地 地点 场所 注册地 户籍地 户籍地址 居住地 签订地 履行地 交货地 "
    U"起运地 目的地 坐落 座落 位置";
constexpr TextView NEXT_LABEL =
    UR"( *(?:邮 *编|邮政编码|(?:联系)?电 *话|传 *真|联 *系 *人|地 *址|法定代表|经营范围|注册资本|成立日期|)"
    UR"(开户|[甲乙]方))";
// A blank belongs to an address only beside a figure, and brackets only within it: 中国(上海)自贸区 69 号
constexpr TextView VALUE_PIECE =
    UR"((?:[\p{sc=Han}A-Za-z0-9#·、/-]|\([\p{sc=Han}A-Z0-9]{1,8}\)(?=[\p{sc=Han}0-9])|)"
    UR"( (?=[0-9A-Z])|(?<=[0-9A-Z]) ))";
const Regex RE_LABEL{concat(any_of(ADDRESS_LABELS, true),
                            UR"((?: ?\([^()\n\t]{1,16}\))?(?: ?/? ?[A-Za-z]{3,12})?)",
                            UR"( {0,6}(?:[:\t】]|[为于]:?| )[ \t_\[【]{0,12}+)", U"(?<value>(?:(?!",
                            NEXT_LABEL, U")", VALUE_PIECE, U"){4,80})")};
const Regex RE_CLAUSE{UR"([的应须]|[供需甲乙]方|日前|送至|指定|为准|所在地|约定|通知|另行|同上)"};
const Regex RE_LOCATED_AT{
    UR"(位于|坐落[于在]?|座落[于在]?|送至|送到|运至|寄至|迁至|签[订署]于|(?<!仲裁|开庭|仲裁地|开庭地)[地点址]为|)"
    UR"(现住|家住|)"
    UR"((?<=,)住(?![所址]))"};

const PatternRule PLAIN_RULES[] = {
    // 3栋2单元1801室, in an estate that was named before
    {Entity::Location, LIKELY,
     Regex{UR"((?<![0-9])[0-9A-Z]{1,3}(?:号楼|[栋幢])(?:[0-9]{1,2}单元)?(?:[0-9]{1,2}[层楼])?)"
           UR"([0-9]{3,4}[室号房]?(?![0-9平]))"}},
    // 〒455-0032, the postcode of Japan, with the address after it: 〒100-8926
    // 東京都千代田区霞が関三丁目1番1号
    {Entity::Location, LABELLED,
     Regex{
         UR"(〒 ?[0-9]{3}-?[0-9]{4}(?![0-9])(?: ?[\p{sc=Han}\p{sc=Hiragana}\p{sc=Katakana}]{2,24}?)"
         UR"((?:(?:[0-9]{1,2}|[一二三四五六七八九十]{1,3})丁目(?: ?[0-9]{1,4}(?:番地?|-)(?: ?[0-9]{1,4}号?)?)?|)"
         UR"([0-9]{1,4}番地?(?: ?[0-9]{1,4}号?)?|[0-9]{1,4}-[0-9]{1,4}(?:-[0-9]{1,4})?))?(?![0-9]))"}},
    // 邮编：100080
    {Entity::Location, LABELLED,
     Regex{concat(U"(?:邮 *编|邮政编码|(?i:post ?code|postal code|zip(?: code)?))", LABEL_GAP,
                  U"(?<value>[0-9]{5,6})(?![0-9])")}},
};

// Whether `range` is whole words, and no verb or function word among them.
bool is_nominal(const Passage& passage, Range range) {
  for (Offset at = range.start; at < range.end; ++at) {
    const nlp::Word word = passage.artifacts.word_at(at);
    const bool of_the_sentence =
        word.word_class == nlp::WordClass::Verb || word.word_class == nlp::WordClass::Function;
    if (of_the_sentence || word.end > range.end) return false;
  }
  return true;
}

// 商鼎国际 of 27号商鼎国际2栋 has no ending, and is known by the block or floor after it, as 入船 of
// 入船二丁目 is.
Match unended_building_at(TextView text, Offset start) {
  Match name = RE_UNENDED_NAME.match(text, start);
  return name && contains_any_char(RE_NUMBERED_PART.match(text, name.end()).text(), U"栋幢座楼层室丁")
             ? name
             : Match();
}

// The parts run on into the sentence easily (…路1号|负责园区), so a named part that is in doubt counts only
// when a numbered part or a name follows.
Offset end_of_address(const Passage& passage, Offset start) {
  const TextView text = passage.text;
  Offset end = start;
  Offset next = start;
  for (int parts = 0, doubts = 0; parts < MOST_PARTS && doubts < MOST_DOUBTS; ++parts) {
    if (const Match numbered = RE_NUMBERED_PART.match(text, next)) {
      end = next = numbered.end();
      doubts = 0;
    } else if (const Match flat = RE_ESTATE_AND_FLAT.match(text, next); flat && next > start) {
      return flat.end();
    } else if (const Match named = RE_NAMED_PART.match(text, next)) {
      next = named.end();
      if (!is_nominal(passage, named.range())) {
        ++doubts;
      } else if (doubts == 0 || passage.is_named(next - 1)) {
        end = next;
      }
    } else if (const Match building = unended_building_at(text, next); building && next > start) {
      next = building.end();
    } else {
      break;
    }
  }
  return RE_LAST_PART.match(text, end).end();
}

Ranges likely_starts(const Passage& passage) {
  Ranges starts;
  for (const nlp::Word& word : passage.artifacts.words) {
    if (const Offset place = leading_place_length(slice_from(passage.text, word.start)))
      starts.push_back({word.start, word.start + place});
  }
  for (const Span& entity : passage.artifacts.entities) {
    if (entity.is(Entity::Location)) starts.push_back(entity);
  }
  for (const Range cue : RE_LOCATED_AT.find_ranges(passage.text)) starts.push_back({cue.end, cue.end});
  for (const Range street : RE_NUMBERED.find_ranges(passage.text)) {
    const nlp::Word word = passage.artifacts.word_at(street.start);
    starts.push_back(
        {word.start < street.start ? word.start : passage.artifacts.word_at(street.start - 1).start,
         street.end});
  }
  std::ranges::sort(starts);
  return starts;
}

void add_labelled(TextView text, Spans& spans) {
  for (const Match& field : RE_LABEL.find_all(text)) {
    const TextView value = field.text(U"value");
    if (RE_CLAUSE.found_in(value) || !(RE_DETAIL.found_in(value) || leading_place_length(value) > 0))
      continue;
    spans.push_back({trim_range(text, field.range(U"value")), Entity::Location, LABELLED});
  }
}

// The rules leave a bare city plain, but after 位于 or 签订于 it says where a party is. The seat of an
// arbitration (仲裁地为新加坡) says nothing of the parties.
void add_located_places(const Passage& passage, Spans& spans) {
  for (const Range cue : RE_LOCATED_AT.find_ranges(passage.text)) {
    const Spans& entities = passage.artifacts.entities;
    const auto place = std::ranges::find(entities, cue.end, &Span::start);
    if (place == entities.end() || !place->is(Entity::Location) ||
        contains(slice(passage.text, *place), U"国"))
      continue;
    spans.push_back({*place, Entity::Location, LABELLED});
  }
}

void add_unlabelled(const Passage& passage, Spans& spans) {
  Offset done = 0;
  for (const Range start : likely_starts(passage)) {
    if (start.end <= done) continue;
    const Range address{start.start,
                        std::max(end_of_address(passage, start.start), end_of_address(passage, start.end))};
    if (address.end <= start.end || !RE_DETAIL.found_in(slice(passage.text, address))) continue;
    spans.push_back({address, Entity::Location, SHAPED});
    done = address.end;
  }
}

}  // namespace

Spans recognize_addresses(const Passage& passage) {
  Spans spans = apply_rules(passage.text, PLAIN_RULES);
  add_labelled(passage.text, spans);
  add_located_places(passage, spans);
  add_unlabelled(passage, spans);
  return spans;
}

}  // namespace velmora::recognizers
