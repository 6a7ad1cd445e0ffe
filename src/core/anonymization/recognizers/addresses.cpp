// Chinese addresses down to the room, and postcodes.
#include "core/anonymization/recognizers/pattern_rule.h"
#include "core/anonymization/recognizers/places.h"
#include "core/anonymization/recognizers/recognizers.h"

namespace velmora::recognizers {
namespace {

// A character of a street's or building's name: not one that begins the rest of the sentence.
constexpr TextView NAME_CHARACTER =
    UR"((?:(?![的与及或在由为是将至向于等其该内]|进行|办理|签订|签署|提供|所有|用于|作为|负责|设立|人民法院|仲裁|有限|公司|项目|工程|以下|[甲乙双]方|出租|召开|举行|交[付货]|范围)[\p{sc=Han}A-Za-z·]))";
constexpr TextView AREA = U"(?:自治[区州县]|街道|[省市区县旗镇乡村盟州])";
constexpr TextView STREET = U"(?:大道|大街|公路|胡同|[路街巷弄道])";
constexpr TextView SITE =
    U"(?:大厦|大楼|广场|中心|花园|家园|公寓|公馆|小区|社区|新村|园区|产业园|工业园|科技园|软件园|物流园|基地|商城|市场|码头|写字楼|"
    U"别墅|山庄|雅居|[园苑城府湾庭里厦楼馆港])";
constexpr TextView UNIT = U"(?:号楼|号院|号馆|号门|号库|单元|地块|[号栋幢座楼层室房户组队弄期区段排铺库])";

const Text NUMBERED_PART = concat(
    UR"( ?-?(?:[第附甲乙丙东南西北负]|地下)?(?:[A-Za-z]{0,2}-?[0-9]{1,5}[A-Za-z]?(?:[-、~/至][A-Za-z]?[0-9]{1,5}){0,4}|[A-Za-z]|[一二三四五六七八九十]{1,3}) ?)",
    UNIT);
const Text NAMED_PART = concat(NAME_CHARACTER, U"{1,10}?(?:", AREA, U"|", STREET, U"|", SITE, U")");
// 1203 after 3号楼, and what a depot or a shop has in place of a room
constexpr TextView LAST_PART =
    UR"((?:(?<=[楼层栋幢座元厦号园苑区寓])[ -]?[A-Z]?[0-9]{1,5}(?:-[0-9]{1,4}){0,2}[A-Z]?+(?![0-9.%]| ?[年月日元万平个天时])|[东南西北中][侧段区塔楼座]|(?:与\p{sc=Han}{2,6}[路街道])?交[叉汇]?[口处](?:[东南西北]{1,2}[角侧])?|铺|网点|厂房|仓库|商铺|车间)?)";

const Regex RE_NUMBERED_PART{NUMBERED_PART};
const Regex RE_NAMED_PART{NAMED_PART};
const Regex RE_LAST_PART{LAST_PART};
const Regex RE_ESTATE_AND_FLAT{
    concat(NAME_CHARACTER, UR"({2,8}[A-Z0-9]{1,3}(?:-[0-9]{1,4}){2}室?(?![0-9]))")};
const Regex RE_UNENDED_NAME{concat(NAME_CHARACTER, U"{2,8}?(?=", NUMBERED_PART, U")")};
const Regex RE_NUMBERED{concat(U"(?:", STREET, U"|", SITE, U"|村)(?=", NUMBERED_PART, U")")};
const Regex RE_DETAIL{concat(STREET, U"|", SITE, U"|[镇乡村区县号栋幢座室层]")};

const Regex RE_LABEL{concat(
    any_of(
        U"地址 住址 住所 住所地 所在地 地点 场所 注册地 户籍地 户籍地址 居住地 签订地 履行地 交货地 起运地 目的地 坐落 座落 位置",
        true),
    UR"((?: ?\([^()\n\t]{1,16}\))?(?: ?/? ?[A-Za-z]{3,12})? {0,6}(?:[:\t】]|为:?|于:?| )[ \t_\[【]{0,12}+)",
    UR"((?<value>(?:(?! *(?:邮 *编|邮政编码|(?:联系)?电 *话|传 *真|联 *系 *人|法定代表|经营范围|注册资本|成立日期|开户|[甲乙]方|地 *址))(?:[\p{sc=Han}A-Za-z0-9#·、/-]|\([\p{sc=Han}A-Z0-9]{1,8}\)(?=[\p{sc=Han}0-9])| (?=[0-9A-Z])|(?<=[0-9A-Z]) )){4,80}))")};
const Regex RE_CLAUSE{UR"([的应须]|[供需甲乙]方|日前|送至|指定|为准|所在地|约定|通知|另行|同上)"};
const Regex RE_LOCATED_AT{
    UR"(位于|坐落[于在]?|座落[于在]?|送至|送到|运至|寄至|迁至|签[订署]于|[地点址]为|现住|家住|(?<=,)住(?![所址]))"};

const PatternRule PLAIN_RULES[] = {
    // 3栋2单元1801室, in an estate that was named before
    {Entity::Location, LIKELY,
     Regex{concat(
         UR"((?<![0-9])[0-9A-Z]{1,3}(?:号楼|[栋幢])(?:[0-9]{1,2}单元)?(?:[0-9]{1,2}[层楼])?[0-9]{3,4}[室号房]?(?![0-9平]))")}},
    // 邮编：100080
    {Entity::Location, LABELLED,
     Regex{concat(U"(?:邮 *编|邮政编码|(?i:post ?code|postal code|zip(?: code)?))", LABEL_GAP,
                  U"(?<value>[0-9]{5,6})(?![0-9])")}},
};

// The parts run on into the sentence easily (…路1号|负责园区), so a named part must end where a word does,
// and hold no verb unless a numbered part follows.
Offset end_of_address(const Passage& passage, Offset start) {
  Offset end = start;
  Offset next = start;
  for (int parts = 0, doubts = 0; parts < 16 && doubts < 3; ++parts) {
    if (const Match numbered = RE_NUMBERED_PART.match(passage.text, next)) {
      end = next = numbered.end();
      doubts = 0;
      continue;
    }
    // 开元四季|8-1-1102 has a name without an ending.
    if (const Match flat = RE_ESTATE_AND_FLAT.match(passage.text, next); flat && next > start)
      return flat.end();
    const Match named = RE_NAMED_PART.match(passage.text, next);
    if (!named) {
      // 27号|商鼎国际|2栋
      const Match building = RE_UNENDED_NAME.match(passage.text, next);
      if (!building || next == start ||
          !contains_any_char(RE_NUMBERED_PART.match(passage.text, building.end()).text(), U"栋幢座楼层室"))
        break;
      next = building.end();
      continue;
    }
    bool nominal = passage.artifacts.word_at(named.end() - 1).end <= named.end();
    for (Offset at = next; at < named.end(); ++at) {
      const auto word_class = passage.artifacts.word_at(at).word_class;
      nominal = nominal && word_class != nlp::WordClass::Verb && word_class != nlp::WordClass::Function;
    }
    next = named.end();
    doubts += !nominal;
    if (nominal && (doubts == 0 || passage.artifacts.word_at(next - 1).word_class == nlp::WordClass::Name))
      end = next;
  }
  return RE_LAST_PART.match(passage.text, end).end();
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

}  // namespace

Spans recognize_addresses(const Passage& passage) {
  const TextView text = passage.text;
  Spans spans = apply_rules(text, PLAIN_RULES);
  for (const Match& field : RE_LABEL.find_all(text)) {
    const TextView value = field.text(U"value");
    const bool addressed = RE_DETAIL.found_in(value) || leading_place_length(value) > 0;
    if (addressed && !RE_CLAUSE.found_in(value))
      spans.push_back({trim_range(text, field.range(U"value")), Entity::Location, LABELLED});
  }
  for (const Range cue : RE_LOCATED_AT.find_ranges(text)) {
    const nlp::Word place = passage.artifacts.word_at(cue.end);
    const auto& entities = passage.artifacts.entities;
    const bool is_place = std::ranges::any_of(
        entities, [&](const Span& span) { return span.is(Entity::Location) && span.range() == place; });
    if (is_place && !contains(slice(text, place), U"国"))
      spans.push_back({place, Entity::Location, LABELLED});
  }
  Offset done = 0;
  for (const Range start : likely_starts(passage)) {
    if (start.end <= done) continue;
    const Range address{start.start,
                        std::max(end_of_address(passage, start.start), end_of_address(passage, start.end))};
    if (address.end <= start.end || !RE_DETAIL.found_in(slice(text, address))) continue;
    spans.push_back({address, Entity::Location, SHAPED});
    done = address.end;
  }
  return spans;
}

}  // namespace velmora::recognizers
