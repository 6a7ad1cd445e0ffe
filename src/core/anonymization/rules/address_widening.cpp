// How far an address reaches beyond the piece of it that was found.
#include "core/anonymization/rules/postal_address.h"

namespace velmora::rules {
namespace {

// Beyond these, a 室, 楼 or 号 belongs to the wording of the contract: 建国路88号，|甲方应提供办公室. A field
// word after a comma opens another value: 户籍所在地为徐汇区，|现住宛平南路600弄.
const Regex RE_END_OF_ADDRESS{
    UR"([\n\t。；;]|[甲乙丙丁双]方|应当|应[将向在于]|有权|不得|必须|负责|根据|按照|依据|)"
    UR"([,，、]\s*+(?:现(?:住|居|在|为)|目前|常住|另(?:设|住|有|在)|(?:经常)?居住|户籍|住所|住址|(?:通讯|联系|)"
    UR"(办公|经营|注册)?地址|邮编|邮政编码|(?:联系)?电话|手机|传真|邮箱|身份证|证件|出生|民族|性别))"};
// Punctuation and blanks before the next piece of an address.
constexpr TextView LEAD = UR"(^[^\u4e00-\u9fffA-Za-z0-9#]{0,24}\s*)";
// 张江路88号
const Regex RE_ROAD_NUMBER{
    concat(LEAD, UR"((?:新区|开发区|高新区)?[\u4e00-\u9fff]{1,10}(?:大道|大街|路|街|巷|胡同|弄)\d{1,4}号)")};
// 建国路甲1号, 科技园区8号
const Regex RE_COMPOUND_NUMBER{
    concat(LEAD, UR"([\u4e00-\u9fff]{1,16}(?:园区|园|区|苑|城|坊|里|村|镇|街区)?\d{1,4}号)")};
const Regex RE_HOUSE_NUMBER{concat(LEAD, UR"(\d{1,5}号)")};
// 国贸大厦A座2201室; not 的办公楼 nor 院内的会议室, which only say where in the building
const Regex RE_BUILDING_PARTS{concat(LEAD,
                                     UR"((?:(?:(?![的内])[A-Za-z0-9\u4e00-\u9fff\-]){0,24})"
                                     UR"((?:大厦|广场|商业中心|栋|座|号楼|楼|层|单元|室|号铺|铺)){1,6})")};
// 深圳市南山区
const Regex RE_ADMINISTRATIVE_RUN{
    UR"(^[\s\u3000,，、]{0,4}(?:[\u4e00-\u9fff]{1,10}(?:省|市(?![场])|自治区|特别行政区|自治州|盟|地区|)"
    UR"(区|县|旗)){1,3})"};

// 浙江|大学生数学建模竞赛省级一等奖
const Regex RE_COMPETITION_LEVEL{
    UR"(^[\s\u3000,，、]{0,8}(?:[\u4e00-\u9fff]{0,16}竞赛[\u4e00-\u9fff]{0,12}省)级)"};
// 长三角|及其辐射带动的周边地区
const Regex RE_COVERAGE_PHRASE{
    UR"((?:及其|以及|连同).{0,14}(?:辐射|涵盖|带动|延伸|影响|覆盖).{0,18}(?:地区|区域))"};
// An apposition, the next member of a list, or several countries.
const Regex RE_RUN_OF_ANOTHER_PLACE{UR"(做为|作为|乃|即|暨|^[\s,，、]{0,4}、|[两三四五]国所在地区)"};

const Regex RE_CN_LOCATION_ALREADY_HAS_ADMIN_SUFFIX{
    UR"((?:省|市|区|县|镇|乡|村|州|盟|旗|自治区|特别行政区|自治州|地区)$)"};
const Regex RE_CN_IMMEDIATE_ADMIN_SUFFIX_AFTER{
    UR"(^[\s\u3000,，、]{0,4}(?:自治区|特别行政区|自治州|地区|省(?![级])|市(?![场])|区(?![域])|县|镇|)"
    UR"(乡|村|州|盟|旗))"};
const Regex RE_PROVINCE_NEXT{UR"(^\s{0,4}省)"};

// What shows a sentence and never stands in an address. "of", "the" and "and" do stand in them, and so do IN,
// ON and OR in capitals.
const Regex RE_EN_PROSE{
    UR"((?<!\S)(?:(?i:shall|must)|will|may|is|are|was|be|been|has|have|pays?|paid|means|to|by|in|at|on|or|for|)"
    UR"(from|with|within|between|under|after|before|as|if|that|which|this|its?|(?:day|week|month|year)s?|)"
    UR"([a-z]{4,}\.)(?![^\s,])|[:;!?\t。；：]|\n\h*+\n)"};
// No. 5 Main
const Regex RE_EN_HOUSE_NUMBER{UR"((?is)(\b(?:No\.\s*)?\d{1,6}\s+.+)$)"};
// The 12 High Street of A12 High Street.
const Regex RE_EN_NUMBERED_STREET{
    UR"((?i)(\d{1,6}\s+[A-Za-z0-9][A-Za-z0-9\s\.\-]{1,60}(?:Street|St\.?|Avenue|Ave\.?|Road|Rd\.?|Lane|)"
    UR"(Ln\.?|Drive|Dr\.?|Boulevard|Blvd\.?|Way|Place|Pl\.?|Court|Ct\.?|Terrace))\b)"};
const Regex RE_SIX_DIGIT_POSTCODE{UR"(^\s+(\d{6})(?!\d))"};
const Regex RE_SIX_DIGIT_COUNTRY{UR"((?i)(?:\bChina\b|\bP\.R\.C\.|\bPRC\b|Singapore|India)\s*[,，]?\s*$)"};
const Regex RE_ZIP_CODE{UR"(^(?:\s*[,，]\s*|\s+)\d{5}(?:-\d{4})?(?!\d))"};
const Regex RE_ZIP_COUNTRY{
    UR"((?i)(?:\bUSA\b|\bU\.S\.A\.?\b|\bUnited\s+States(?:\s+of\s+America)?\b|America)\s*[,，]?\s*$)"};

Offset matched_length(const Regex& pattern, TextView window) {
  const Match found = pattern.search(window);
  return found ? found.end() : 0;
}

Offset administrative_run_length(TextView window) {
  const TextView run = slice(window, 0, matched_length(RE_ADMINISTRATIVE_RUN, window));
  const bool begins_region_word = run.ends_with(U'区') && char_at(window, length(run)) == U'域' &&
                                  !ends_with_any(run, {U"自治区", U"特别行政区"});
  return begins_region_word || RE_RUN_OF_ANOTHER_PLACE.found_in(run) ? 0 : length(run);
}

}  // namespace

Offset expand_zh_address_right(TextView text, Offset end) {
  const TextView window = after(text, end, 256);
  TextView rest = window;
  if (const Match stop = RE_END_OF_ADDRESS.search(rest)) rest = slice(rest, 0, stop.start());

  Offset taken = matched_length(RE_ROAD_NUMBER, after(rest, 0, 72));
  if (taken == 0) taken = matched_length(RE_COMPOUND_NUMBER, after(rest, 0, 72));
  if (RE_COMPETITION_LEVEL.found_in(after(rest, 0, 16)) || RE_COVERAGE_PHRASE.found_in(after(rest, 0, 48))) {
    return end + taken;
  }

  taken += administrative_run_length(after(rest, taken, 24));
  taken += matched_length(RE_HOUSE_NUMBER, after(rest, taken, 56));
  // With a residence named just after (，目前 …), the building is left to the sentence.
  if (!contains_any(after(window, taken, 18),
                    {U"目前", U"现住", U"常住", U"户籍", U"地址为", U"所在地", U"本协议"})) {
    taken += matched_length(RE_BUILDING_PARTS, after(rest, taken, 56));
  }
  if (taken > 0 && slice_from(rest, taken - 1).starts_with(U"室外消火栓")) --taken;
  return end + taken;
}

Offset absorb_cn_admin_suffix_immediately_after(TextView text, Range place) {
  const Text name = compact(slice(text, place));
  if (std::ranges::none_of(name, is_han) || RE_CN_LOCATION_ALREADY_HAS_ADMIN_SUFFIX.found_in(name)) {
    return place.end;
  }
  const TextView rest = right_of(text, place, 16);
  if (RE_PROVINCE_NEXT.found_in(rest) && contains(around(text, place, 16, 16), U"竞赛")) return place.end;
  return place.end + matched_length(RE_CN_IMMEDIATE_ADMIN_SUFFIX_AFTER, rest);
}

Offset expand_leading_street_number(TextView text, Offset start) {
  Offset digits_end = start;
  while (is_space(char_at(text, digits_end - 1)) && !is_one_of(char_at(text, digits_end - 1), U"\n\t")) {
    --digits_end;
  }
  Offset digits = digits_end;
  while (digits_end - digits < 6 && is_digit(char_at(text, digits - 1))) --digits;
  return digits < digits_end && digits_end < start ? digits : start;
}

Offset end_of_en_prose(TextView stretch) {
  const Ranges signs = RE_EN_PROSE.find_ranges(stretch);
  return signs.empty() ? 0 : signs.back().end;
}

Offset expand_en_address_left(TextView text, Offset start) {
  TextView window = before(text, start, 200);
  window.remove_prefix(end_of_en_prose(window));
  const Offset origin = start - length(window);
  if (const Match number = RE_EN_HOUSE_NUMBER.search(window)) return origin + number.start();
  const Ranges streets = RE_EN_NUMBERED_STREET.find_ranges(window);
  return streets.empty() ? start : origin + streets.back().start;
}

Offset expand_en_address_right_postal(TextView text, Offset end) {
  const TextView address = trim_right(before(text, end, 96));
  const TextView rest = after(text, end, 24);
  if (RE_SIX_DIGIT_COUNTRY.found_in(address)) return end + matched_length(RE_SIX_DIGIT_POSTCODE, rest);
  return RE_ZIP_COUNTRY.found_in(address) ? end + matched_length(RE_ZIP_CODE, rest) : end;
}

}  // namespace velmora::rules
