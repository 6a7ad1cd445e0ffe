// The regions, routes and sites that feasibility studies describe at length.
#include "core/anonymization/rules/entity_scope/entity_scope.h"

namespace velmora::rules {
namespace {

// 地处黑海与里海之间, 包括三个国家
const Regex RE_LIES_BETWEEN{UR"((?:又称为|地处|位于).*(?:之间|之中))"};
const Regex RE_COMPRISES{UR"((?:包括|包含).*(?:国家|地区))"};
const Regex RE_ECONOMY_WORD{
    UR"((?:铁路建设|机车车辆|老化|停滞|发展|贸易|经贸|合作|运输|运力|产业|投资|市场|开拓|标志着|)"
    UR"(国际化经营))"};
// One of these words proves little, so the caller counts the hits and asks for at least two.
const Regex RE_STRATEGY_WORD{
    UR"((?:拥有|资源|储量|扼守|通往|门户|连通|地理位置|优越|建设|铁路网|市场广阔|解体后|崩溃|停滞|发展|)"
    UR"(恢复|国际采购|创造|机会))"};

// 厂区道路|宽度
const Regex RE_CN_FACILITY_CONSTRUCTION_NOUN{
    UR"((?:市政道路|道路|路面|马路|干道|厂区|厂房|站房|车间|生产区|铁路区|作业区|给水管|排水|给排水|)"
    UR"(管网|水泵房|水池|变配电|配电室|办公场地|倒班宿舍|食堂|油漆库|用地|场地|地块|布局|绿化|围墙|)"
    UR"(大门))"};
const Regex RE_CN_FACILITY_CLAUSE_PREDICATE{
    UR"((?:为|采用|位于|设于|设在|应有|埋设|引入|满足|宽度|布局|分为|构成|环状|沿|周边|附近|主要|规划|)"
    UR"(设置|新建|扩建|包括))"};
// 号 and 层 count only after digits, while 室, 栋, 座 and the rest count on their own.
const Regex RE_CN_POSTAL_MARKER_STRICT{UR"((?:\d+\s*号|室|\d+\s*层|栋|座|大厦|广场|邮编|门牌))"};

const Regex RE_TRANSPORT_WORD{
    UR"((?:轨道交通|铁路|机车|车辆|市场|需求|现状|运营|电气化|总长|国铁|客运|货运|里程|辐射|开拓|乃至|)"
    UR"(甚至|基础|进一步|国家|又称为|解体))"};
const Regex RE_GEORGIA_AND_BEYOND{UR"(^(在)?格鲁吉亚(?:甚至|乃至)外高加索地区)"};
const Regex RE_COMPASS_CHARACTERS{UR"([东西南北中]{1,2})"};
const Regex RE_COMPASS_REACH{UR"([东西南北]可)"};
// At most eight characters may stand between 属于 and the word for the region.
const Regex RE_BELONGS_TO_REGION{UR"((?:属于).{0,8}(?:联邦|地区|区域|州))"};

bool describes_mountains(TextView context) {
  return contains_any(context, {U"高加索", U"山脉"}) &&
         contains_any(context, {U"又称为", U"地处", U"之间", U"包括"});
}

// Handles the name with 地区 inside it, the name cut off just before 地区, and the longer phrase that
// starts from 格鲁吉亚. The cut form needs 地区 at once on its right, or it is not taken for the region.
bool is_caucasus_in_transport_narrative(const Mention& mention) {
  const TextView name = mention.name;
  const TextView context = mention.context;
  if (equals_any(name, {U"外高加索地区", U"南高加索地区"})) {
    return RE_TRANSPORT_WORD.found_in(context) || contains_any(context, {U"各国", U"经济发展", U"周期性"});
  }
  if (equals_any(name, {U"外高加索", U"南高加索"})) {
    return trim_left(mention.right).starts_with(U"地区") && RE_TRANSPORT_WORD.found_in(context);
  }
  const Match phrase = RE_GEORGIA_AND_BEYOND.search(name);
  // Group 1 is the leading 在. With it the mention is plainly a piece of a sentence and needs no
  // support; without it the context must speak of railways, markets or the like.
  return phrase && (phrase.has(1) ||
                    contains_any(context, {U"铁路", U"机车", U"车辆", U"市场", U"辐射", U"开拓", U"基础"}));
}

bool is_macro_region_in_narrative(const Mention& mention) {
  const TextView name = mention.name;
  const TextView context = mention.context;
  if (equals_any(name, {U"亚欧大陆", U"欧亚大陆"})) {
    return contains_any(context, {U"连接", U"位于", U"地处", U"通往", U"枢纽", U"战略", U"通道", U"腹地",
                                  U"之间", U"东可", U"北面"});
  }
  // For a name cut in two, as in 欧亚|大陆 or 独联体|国家, the other half on the right decides and the
  // wider context is not asked.
  if (equals_any(name, {U"欧亚", U"亚欧"})) return trim_left(mention.right).starts_with(U"大陆");
  if (name == U"独联体") return trim_left(mention.right).starts_with(U"国家");
  if (name.starts_with(U"丝绸之路")) {
    return contains_any(context, {U"经济带", U"建设", U"战略", U"新丝绸之路", U"一带一路", U"共同", U"推动"});
  }
  // 铁路网 with 相连 or 连接 is among these.
  return name.starts_with(U"中国轨道交通技术的飞速发展") ||
         (equals_any(name,
                     {U"外高加索", U"高加索", U"高加索地区", U"中亚", U"欧洲", U"里海", U"黑海", U"苏联"}) &&
          contains_any(context, {U"拥有", U"资源", U"储量", U"扼守", U"通往", U"门户", U"连通", U"地理位置",
                                 U"铁路网", U"市场", U"建设", U"解体后"}));
}

}  // namespace

// Takes only long clauses: under ten characters, or with any street, number or building word, the
// answer is false before the cues are looked at.
bool is_cn_geo_descriptive_clause_not_address(TextView name) {
  if (length(name) < 10 ||
      contains_any(name, {U"街", U"大道", U"号", U"室", U"房", U"楼", U"园区", U"大厦", U"广场"})) {
    return false;
  }
  if (RE_LIES_BETWEEN.found_in(name) && RE_COMPRISES.found_in(name)) return true;
  // Two of the three cues are enough when 包括 is there too. 南高加索又称为外高加索包括三个国家 has 又称为 and 国家, which
  // makes two, and passes.
  const int cues = contains(name, U"又称为") + contains(name, U"地处") + contains(name, U"国家");
  if (cues >= 2 && contains(name, U"包括")) return true;
  if (contains_any(name, {U"地区", U"国家"}) && RE_ECONOMY_WORD.found_in(name)) return true;
  // In 格鲁吉亚扼守黑海门户拥有丰富资源 the hits 扼守, 门户, 拥有 and 资源 pass the threshold and 黑海 supplies the region.
  // A word for an address or a building part still overrules them.
  return RE_STRATEGY_WORD.find_ranges(name).size() >= 2 &&
         contains_any(name, {U"地区", U"高加索", U"中亚", U"欧洲", U"里海", U"黑海", U"国家", U"铁路网"}) &&
         !contains_any(name, {U"地址", U"住址", U"邮编", U"层", U"栋", U"座"});
}

// Needs a construction noun, no postal marker, and either a predicate or a joining character.
// 厂区道路宽度 passes through 宽度, but 厂房12号 fails because 12号 is a postal marker.
bool is_cn_facility_engineering_clause_not_address(TextView name) {
  return length(name) >= 5 && RE_CN_FACILITY_CONSTRUCTION_NOUN.found_in(name) &&
         !RE_CN_POSTAL_MARKER_STRICT.found_in(name) &&
         (RE_CN_FACILITY_CLAUSE_PREDICATE.found_in(name) || contains_any_char(name, U"及和与、"));
}

// Only names of 2 to 18 Han characters, away from address wording, get this far. After that each
// test is enough by itself, from the most specific names to the general landform endings, such as
// 巴尔干半岛 with 位于 in the context.
bool is_cn_geo_feature_term_in_narrative(const Mention& mention) {
  const TextView name = mention.name;
  if (length(name) < 2 || length(name) > 18 || !std::ranges::all_of(name, is_han) ||
      has_address_wording(mention)) {
    return false;
  }
  if (is_caucasus_in_transport_narrative(mention) || is_macro_region_in_narrative(mention)) return true;
  // The name itself is not checked here, so the limit of three characters keeps longer names from
  // being excused by mountains mentioned nearby.
  if (length(name) <= 3 && describes_mountains(mention.context)) return true;
  return ends_with_any(name, {U"地区", U"山脉", U"高加索", U"半岛", U"群岛", U"平原", U"高原", U"流域"}) &&
         contains_any(mention.context, {U"又称为", U"地处", U"位于", U"之间", U"包括", U"国家", U"资源丰富"});
}

// The first line rules out address details for all the tests below, which can then rely on loose
// context words.
bool is_cn_directional_narrative_token_not_address(const Mention& mention) {
  const TextView name = mention.name;
  const TextView context = mention.context;
  if (name.empty() || RE_ADDRESS_DETAIL_MARKER.found_in(name) || has_address_wording(mention)) return false;
  // Compared as whole words, so 东部 can pass but a longer name that merely begins with 东部 cannot.
  if (equals_any(name, {U"腹地", U"境内", U"沿线", U"沿岸", U"东部", U"西部", U"南部", U"北部", U"东面",
                        U"西面", U"南面", U"北面", U"东侧", U"西侧", U"南侧", U"北侧"}) &&
      contains_any(context,
                   {U"位于", U"到达", U"可到达", U"通往", U"属于", U"地处", U"连接", U"毗邻", U"之间"})) {
    return true;
  }
  if (RE_COMPASS_CHARACTERS.matches(name) &&
      contains_any(context, {U"可到达", U"到达", U"属于", U"位于", U"地处", U"方向", U"一侧", U"一带"})) {
    return true;
  }
  // 东可|到达 is a clause cut after its modal verb, so the verb is looked for on the right only.
  if (RE_COMPASS_REACH.matches(name) && contains_any(mention.right, {U"到达", U"通往", U"抵达"})) return true;
  if (contains(name, U"高加索") && contains_any(context, {U"属于", U"位于", U"地处"}) &&
      contains_any(context, {U"联邦", U"地区", U"区域"})) {
    return true;
  }
  // No list of names applies here. Any name of up to six characters passes if the context says
  // that something belongs to a region.
  return length(name) <= 6 && RE_BELONGS_TO_REGION.found_in(context);
}

// Matches the start of the name, so 该地区铁路 qualifies as well as 该地区.
bool is_cn_generic_region_reference_not_address(const Mention& mention) {
  return starts_with_any(mention.name, {U"该地区", U"本地区", U"当地", U"本地"}) &&
         !has_address_wording(mention) &&
         contains_any(mention.context, {U"铁路", U"机车", U"车辆", U"货运", U"市场", U"开发", U"建设",
                                        U"进度", U"合作", U"能力", U"老化", U"停滞", U"发展"});
}

// The very next character decides: 西南|与 is a direction, 西南|大学 is not. No blank is skipped in
// between.
bool is_cn_compass_direction_not_address(const Mention& mention) {
  return equals_any(mention.name, {U"西南", U"东南", U"东北", U"西北", U"南部", U"北部", U"东部", U"西部"}) &&
         is_one_of(char_at(mention.right, 0), U"与接临毗至通");
}

// The first five terms need no context. 高加索, 欧亚 and 亚欧 are also real regions, so they need a cue
// such as 地震带 nearby.
bool is_cn_seismic_geology_term_not_address(const Mention& mention) {
  if (equals_any(mention.name, {U"里氏", U"震级", U"烈度", U"地震带", U"高原段"})) return true;
  if (mention.name == U"高加索") {
    return contains_any(mention.context, {U"地震带", U"里氏", U"震级", U"设防", U"高原"});
  }
  return equals_any(mention.name, {U"欧亚", U"亚欧"}) &&
         contains_any(mention.context, {U"十字", U"路口", U"地震带", U"商贸", U"枢纽"});
}

}  // namespace velmora::rules
