/*
 * Decides whether a piece of text reads as a postal address, by looking first for evidence and
 * then for reasons to doubt it. snippet_looks_like_postal_address trims the text, asks
 * has_address_cue for signs such as a postcode, a numbered unit or a street word, and then lets
 * fixed phrases and three groups of narrative tests veto the result. The other entry points each
 * put one pattern or list of patterns to the text: field labels, postcodes, department offices.
 * Nothing is remembered between calls.
 */
#include "core/anonymization/rules/postal_address.h"

namespace velmora::rules {

// Before a blank the closing \b makes the match give its dot back, so St. is found as St.
const Regex RE_EN_STREET{
    UR"((?i)\b(?:street|st\.?|avenue|ave\.?|road|rd\.?|lane|ln\.?|drive|dr\.?|boulevard|blvd\.?|)"
    UR"(terrace|way|place|pl\.?|court|ct\.?|circle|crescent|highway|hwy|allee|rue|calle|strasse|straße|)"
    UR"(platz|via|piazza|square|sq\.?)\b)"};
const Regex RE_RAILWAY_OFFER{UR"((?:铁路)?公司已拟向[\u4e00-\u9fff]{2,18}公司)"};
const Regex RE_SITE_IMPROVEMENT{
    UR"((?:进一步完善|完善).{0,8}(?:厂区|园区).{0,10}(?:道路|路网).{0,8}(?:及|和).{0,4}(?:广场))"};

namespace {

// A fragment for concat, so the case folding is confined to the one Latin word and does not leak
// into the pattern around it.
constexpr TextView ZH_ADDRESS_LABEL =
    UR"((?:地\s*址|住\s*址|住\s*所地?|地\s*点|场所|注册地|所在地|居住地|签订地|签署地|签约地|履行地|)"
    UR"(交货地|户籍|籍贯|坐落|(?i:address)))";
// The label must be closed by a colon, by 为 or by the tab of a table cell. 地址 at the very end with
// nothing behind it does not count.
const Regex RE_ZH_POSTAL_ADDR_LABEL_BEFORE_COLON{concat(ZH_ADDRESS_LABEL, UR"((?:\s*(?:[:：]|为)\s*|\t)$)")};
// 户籍所在地, 注册地址, 现住址
const Regex RE_ZH_ADDRESS_FIELD{
    concat(UR"((?:户籍|户口|注册|登记|实际|经常|常住|现|通讯|通信|联系|办公|经营|营业|生产|家庭|工作|送达|)"
           UR"(收货|法定|住所)?)",
           ZH_ADDRESS_LABEL, U"(?:地址|地)?")};
const Regex RE_EN_COUNTRY{
    UR"((?i)\b(?:usa|u\.s\.a\.?|united\s+states|america|uk|u\.k\.?|united\s+kingdom|great\s+britain|)"
    UR"(england|scotland|wales|northern\s+ireland|canada|australia|germany|deutschland|france|japan|)"
    UR"(china|p\.r\.c\.|prc|india|singapore|ireland|spain|italy|brazil|mexico|netherlands|holland|)"
    UR"(belgium|austria|switzerland|sweden|norway|denmark|finland|poland|russia|korea|south\s+korea|)"
    UR"(north\s+korea|thailand|vietnam|malaysia|new\s+zealand|taiwan|hong\s+kong|macau|macao)\b)"};
// Characters such as 市 and 路 are too common to prove anything, so this counts only together with
// RE_NUMBERED_UNIT. 88号 satisfies both by itself, since 号 is in both; 3楼 needs another word beside
// it, such as 大厦.
const Regex RE_CN_ADDR{
    UR"((?:省|市|自治区|特别行政区|自治州|盟|地区|区|县|旗|镇|乡|村|路|街|大道|大街|胡同|弄|巷|环路|徑|)"
    UR"(里|香港|九龙|九龍|新界|港岛|港島|号楼?|号|室|单元|栋|座|层|幢|邨|苑|園|园|邮编|邮政编码|大厦|)"
    UR"(广场|写字楼|公寓|中心|地址))"};
// The 路 of 京广铁路 is no street.
const Regex RE_ZH_RAIL_ROAD_NOT_STREET{
    UR"((?:城际|城市|轨道|高速|公)?铁路(?:网|线|专用线|运输|建设|行业)?|轨道交通|公路网)"};
constexpr TextView DEPARTMENT = U"(?:道德与合规|合规|法务|人力资源|财务|总经理|董事|秘书|纪检|审计|监察)";
const Regex RE_CN_CORPORATE_DEPARTMENT_OFFICE{concat(DEPARTMENT, U"办公室")};
// The department is optional: 的办公室 straight after the organisation is enough.
const Regex RE_DEPARTMENT_OFFICE_TAIL{concat(U"^的", DEPARTMENT, U"?办公室")};

// One shape anywhere in the text is enough, so a bare 10001 counts. Six digits are too ordinary
// for that and need Singapore, 新加坡 or India beside them.
const Regex POSTCODES[] = {
    // 10001-1234
    Regex{UR"((?<![\d-])\b\d{5}(?:-\d{4})?\b(?!\d))"},
    // SW1A 1AA, K1A 0B1
    Regex{UR"((?i)\b(?:[A-Z]{1,2}\d[A-Z\d]?\s*\d[A-Z]{2}|[A-Z]\d[A-Z]\s*\d[A-Z]\d)\b)"},
    // 1234 AB
    Regex{UR"(\b\d{4}\s*[A-Z]{2}\b)"},
    Regex{UR"((?i)\b(?:NSW|VIC|QLD|SA|WA|TAS|NT|ACT)\s+\d{4}\b)"},
    // 100-0001
    Regex{UR"((?<!\d)\d{3}-\d{4}(?!\d))"},
    Regex{UR"((?i)\bSingapore\s*+[,，]?\s*+\d{6}\b|\b\d{6}\s*+[,，]?\s*+Singapore\b)"},
    Regex{UR"(新加坡\s*+[,，、]?\s*+\d{6}(?!\d)|\d{6}\s*+[,，、]?\s*+新加坡)"},
    // 560001, Bangalore, India
    Regex{UR"((?i)(?<!\d)\d{6}(?:\s*,\s*|\s+)[A-Za-z][A-Za-z\s\-]{1,48},\s*India\b)"},
};

// 123 Main Street, Springfield
const Regex RE_NUMBER_STREET_COMMA{UR"(^\d{1,6}\s+\S.+,)"};
// Matters for snippets with full-width commas, as the pattern for number, street and comma accepts
// only the ASCII one.
const Regex RE_LEADING_NUMBER{UR"(^\d{1,6}\s)"};
// 88号, 建国路8
const Regex RE_NUMBERED_UNIT{UR"(\d{1,5}\s*(?:号|室|房|栋|幢|座|楼|层|单元|院)|[路街巷弄道]\s*\d)"};
const Regex RE_LABELLED_POSTCODE{UR"((?:邮编|邮政编码|地址)\s*+[:：]?\s*+\d{6})"};
// The one Chinese cue that needs no digit: 香港九龙, 香港，新界.
const Regex RE_HONG_KONG_DISTRICT{UR"(港\s*+[,，、]?\s*+(?:九龙|九龍|新界|香港岛|香港島|港岛|港島))"};

// Each narrative gives way to an address cue beside it, and some to more cues than others.
const Regex RE_ROAD_OR_NUMBER{UR"((?:路|街|大道|\d{1,6}\s*号|邮编|地址为|邮政编码))"};
const Regex RE_HOUSE_NUMBER{UR"(\d{1,6}\s*号|第\s*\d+\s*号)"};
// Stricter than RE_HOUSE_NUMBER: 88 号, with a blank, is not found here and so does not call off
// the narratives that use this pattern.
const Regex RE_CLOSE_HOUSE_NUMBER{UR"(\d号)"};

const Regex RE_PIPE_ROUTE{
    UR"((?:给水管|排水管|消防管|喷淋管|喷淋干管|燃气管道|天然气管道).{0,52}(?:埋设|敷设|成环|环状|布置|)"
    UR"(走向))"};
// Bound to the end of the snippet, so 地上式室外 does not match.
const Regex RE_HYDRANT_KIND{UR"((?:地上|地下|墙壁)式室$)"};
const Regex RE_PIPE_ADDRESS{UR"(\d{1,6}\s*号|第\s*\d+\s*号|地址为|位于\s*[市县区])"};
const Regex RE_JOINED_NETWORKS{
    UR"([\u4e00-\u9fff]{2,10}(?:公路网|铁路网)\s*与\s*[\u4e00-\u9fff]{2,10}(?:公路网|铁路网)?)"};
const Regex RE_JOINED_RAILWAYS{UR"((?:铁路|高铁)(?:线|段)?\s*(?:与|和)\s*[\u4e00-\u9fff]{2,8})"};
const Regex RE_REGISTERED_SEAT{
    UR"(^[\u4e00-\u9fffA-Za-z0-9·（）()]{2,56}(?:有限责任公司|股份有限公司|有限公司|)"
    UR"(公司)[，,]\s*(?:公司)?注册地)"};
const Regex RE_THREE_COUNTRIES{UR"([\u4e00-\u9fff]{2,12}、[\u4e00-\u9fff]{2,12}、[\u4e00-\u9fff]{2,12}三国)"};
// 东至规划路, 北侧紧邻变电站
const Regex RE_ZH_SITE_BOUNDARY_TO_ADJACENT{UR"([东南西北][侧面边]?(?:至|临|邻|接|靠)[\u4e00-\u9fff]{2})"};
// Only Han characters may stand between the two words, so a comma or a digit breaks the link.
const Regex RE_ZH_SITE_ADJACENT_NEAR_FACILITY{
    UR"((?:紧邻|毗邻|邻近|靠近|紧靠)[\u4e00-\u9fff]{0,12}(?:厂|站|车间|仓库|码头|机场|铁路))"};

// Puts in a filler character instead of deleting, because deletion could join the characters on
// either side into a new address word.
Text zh_snippet_for_cn_addr_check(TextView snippet) {
  return RE_ZH_RAIL_ROAD_NOT_STREET.replace(snippet, U"\uFFFD");
}

// The number is sought in the original text and the place word in the masked one. 京广铁路8 has 路8 as
// its number but no place word once 铁路 is masked, so it fails; 京广铁路8号 still passes through 号.
bool has_chinese_address_cue(TextView s) {
  return (RE_NUMBERED_UNIT.found_in(s) && RE_CN_ADDR.found_in(zh_snippet_for_cn_addr_check(s))) ||
         RE_LABELLED_POSTCODE.found_in(s) || RE_HONG_KONG_DISTRICT.found_in(s);
}

// The quick exit is correct only while every cue below needs a letter, a digit or 港. A new cue
// made of other Han characters alone would never be reached unless the exit is widened too.
bool has_address_cue(TextView s) {
  // Long lists of places come here once for each member, and hold none of these.
  if (std::ranges::none_of(s, [](char32_t c) { return is_han(c) ? c == U'港' : is_alnum(c); })) return false;
  if (has_international_postcode_signal(s) || RE_NUMBER_STREET_COMMA.found_in(s) ||
      has_chinese_address_cue(s)) {
    return true;
  }
  const auto commas = std::ranges::count_if(s, [](char32_t c) { return c == U',' || c == U'，'; });
  // The fewer the commas, the more proof is needed. "Baker Street, London, UK" passes on its
  // street word alone.
  if (commas >= 2) return RE_LEADING_NUMBER.found_in(s) || RE_EN_STREET.found_in(s);
  // With a single comma both a street and a country are required: "Baker Street, UK" passes,
  // "Baker Street, London" does not. Without a comma the answer is no.
  return commas == 1 && RE_EN_STREET.found_in(s) && RE_EN_COUNTRY.found_in(s);
}

// Offices, laboratories and their acceptance, as cooperation agreements speak of them.
bool is_premises_clause(TextView s) {
  // A road word or a house number rules out all the tests that follow.
  if (RE_ROAD_OR_NUMBER.found_in(s)) return false;
  const bool lane = contains_any(s, {U"胡同", U"弄", U"巷"});
  const bool building = contains_any(s, {U"大厦", U"广场"});
  // A lane or a building switches off only these weaker tests; the committee and company tests
  // below still run.
  if (!lane && !building) {
    if (RE_CN_CORPORATE_DEPARTMENT_OFFICE.found_in(s) && !contains(s, U"写字楼")) return true;
    if ((contains(s, U"日之前") && contains(s, U"验收")) || contains(s, U"在研发实验室")) return true;
  }
  if (contains(s, U"管理委员会") && contains(s, U"实验室验收")) return true;
  if (contains(s, U"设立管理委员会") && contains(s, U"研发实验室")) return true;
  if (!contains(s, U"有限公司")) return false;
  // The first phrase matters here only for text with a lane or a building, since other text
  // holding it has already returned above.
  return contains(s, U"在研发实验室") || (contains_any(s, {U"应在本协议", U"规定的条件达成后",
                                                           U"关闭并各自取回", U"取回对研发实验室的投资"}) &&
                                          !building && !contains(s, U"法定地址"));
}

// Pipe routes, plant roads and the neighbours of a building site.
bool is_site_description(TextView s) {
  if (RE_HYDRANT_KIND.found_in(s) && RE_PIPE_ROUTE.found_in(s) && !RE_PIPE_ADDRESS.found_in(s)) return true;
  if (RE_SITE_IMPROVEMENT.found_in(s) && !RE_CLOSE_HOUSE_NUMBER.found_in(s) &&
      !contains_any(s, {U"邮编", U"地址为", U"位于"})) {
    return true;
  }
  // Boundaries such as 东至规划路 also occur beside real addresses, so any house number, with or
  // without a blank before 号, calls this off.
  return !RE_HOUSE_NUMBER.found_in(s) &&
         (RE_ZH_SITE_BOUNDARY_TO_ADJACENT.found_in(s) || RE_ZH_SITE_ADJACENT_NEAR_FACILITY.found_in(s));
}

// Railways, markets, cooperation and groups of countries.
bool is_regional_narrative(TextView s) {
  if (RE_CLOSE_HOUSE_NUMBER.found_in(s) || contains(s, U"邮编")) return false;
  const bool building = contains_any(s, {U"大厦", U"广场"});
  // Stands before the test for 地址 on purpose: a list of three countries is called off by 地址为 but
  // not by 地址 alone.
  if (!building && !contains_any(s, {U"路", U"街", U"大道", U"胡同", U"弄", U"巷", U"地址为", U"邮政编码"}) &&
      RE_THREE_COUNTRIES.found_in(s)) {
    return true;
  }
  if (contains(s, U"地址")) return false;
  if (RE_JOINED_RAILWAYS.found_in(s)) return true;
  if (!contains_any(s, {U"住址", U"门牌", U"邮政编码"}) &&
      (RE_RAILWAY_OFFER.found_in(s) ||
       contains_any(s, {U"合作关系", U"互利共赢", U"双方", U"进一步合作", U"并使"}))) {
    return true;
  }
  // Order matters from here on: a room, floor or block protects the text from the tests below, but
  // not from those above.
  if (contains_any_char(s, U"室层栋座")) return false;
  if (RE_JOINED_NETWORKS.found_in(s)) return true;
  if (building) return false;
  // 路 is not among the words that call this off, because 铁路网 contains it. The last test of the
  // function does count it.
  if (!contains_any(s, {U"住址", U"街", U"大道"}) &&
      contains_any(s, {U"拥有", U"资源", U"储量", U"扼守", U"通往", U"门户", U"连通", U"地理位置", U"铁路网",
                       U"市场广阔", U"解体后", U"停滞", U"恢复生机", U"国际采购"})) {
    return true;
  }
  if (!contains_any(s, {U"门牌", U"号"}) &&
      contains_any(s, {U"市场", U"开拓", U"深耕", U"标志着", U"国际化经营", U"迈出", U"基础", U"机车市场",
                       U"铁路机车"})) {
    return true;
  }
  return contains_any(s, {U"又称为", U"地处", U"山脉", U"资源丰富"}) && contains_any(s, {U"包括", U"包含"}) &&
         !contains_any(s, {U"路", U"街", U"大道", U"号", U"写字楼", U"公寓"});
}

}  // namespace

bool ends_with_address_label(TextView left) {
  return RE_ZH_POSTAL_ADDR_LABEL_BEFORE_COLON.found_in(left);
}

bool is_address_field_label(TextView name) {
  return RE_ZH_ADDRESS_FIELD.matches(name);
}

// Trimming comes first because several patterns are tied to the start or end of the snippet. The
// cue is tested before the vetoes, so text without one never pays for the narrative patterns. A
// veto wins over any cue: 粤港澳大湾区 refuses even a snippet with a house number.
bool snippet_looks_like_postal_address(TextView snippet) {
  const TextView s = trim(snippet);
  return has_address_cue(s) && !contains(s, U"粤港澳大湾区") && !RE_REGISTERED_SEAT.found_in(s) &&
         !is_premises_clause(s) && !is_site_description(s) && !is_regional_narrative(s);
}

bool has_international_postcode_signal(TextView snippet) {
  return std::ranges::any_of(POSTCODES, [&](const Regex& shape) { return shape.found_in(snippet); });
}

bool zh_org_tail_is_corporate_department_not_address(TextView text, Offset org_end) {
  return RE_DEPARTMENT_OFFICE_TAIL.found_in(after(text, org_end, 32));
}

}  // namespace velmora::rules
