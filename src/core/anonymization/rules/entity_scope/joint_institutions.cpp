// Industry colleges and research centres: with a brand they are names, and without one a kind of thing.
#include "core/anonymization/rules/entity_scope/entity_scope.h"
#include "core/anonymization/rules/match_ranges.h"

namespace velmora::rules {
namespace {

constexpr TextView INDUSTRY_COLLEGE = U"产业学院";
// The longest stretch before a suffix that is tried as a brand. If the suffix starts at offset 56,
// the first start tried is 8, and anything further left is ignored.
constexpr Offset MAX_BRAND_LENGTH = 48;

// 产业学院及|华南智能制造研究中心
const Regex RE_CN_NAMED_INST_AFTER_GENERIC_INDUSTRY_COLLEGE{
    UR"(产业学院及([\u4e00-\u9fffA-Za-z0-9·]{2,80}?(?:工程技术研究中心|研究中心|协同创新中心|研究院|)"
    UR"(研究所|实验室)))"};
// These open a negation, a modal, a preposition or a founding verb of the sentence, and never a brand.
constexpr TextView CN_BRAND_NARRATIVE_LEADING_CHARS =
    U"不禁停使用继续采启应须拟将已未再得可授许宣含涉提名正终止予以对向为按依据根本前该其上述任何"
    U"同时进行需要并在就旁连两年每当招建设立组创共双方甲乙丙丁";
// Searched anywhere between a candidate start and the suffix, so one hit rejects that start but
// not the later ones. In 甲方与华南产业学院, with 产业学院 as the suffix, 甲 and 方 fail as leading characters
// and 与 fails here, so the brand starts at 华.
const Regex RE_NO_PART_OF_A_BRAND{
    UR"([甲乙丙丁]方|双方|共同|建设|设立|组建|成立|创办|)"
    UR"(提供|交付|投入|配备|供应|设备|硬件|软件|资源|方案|课程|平台|和|与|及|的|、|满足|符合|达到|)"
    UR"(具备|用于|面向|服务)"};

// One word of contract prose. The patterns below repeat it to ask whether a stretch consists of
// nothing but such words.
constexpr TextView NARRATIVE_WORD =
    UR"((?:[甲乙丙丁双各]方|甲乙|本协议|协议|项下|共同|共建|合作|建设|设立|成立|组建|申报|申请|完成|)"
    UR"(支付|提供|支持|用于|使用|参与|负责|管理|运营|推动|促进|开展|进行|终止|保障|确保|同意|有关|相关|)"
    UR"(上述|关于|作为|设备|产品|硬件|软件|资源|方案|课程|平台|教学|实训|经费|费用|工作|人员|项目|学校|)"
    UR"(高校|企业|校企|现代|工程|技术|联合|[省市校]级|国家级|[的和与及为在对向由将该本其各个一等]))";
// The possessive repeat keeps a long run of words from being split again in other ways when the
// end does not fit.
const Regex RE_NARRATIVE_ONLY{concat(NARRATIVE_WORD, U"++")};
// 支付研究中心, 完成研究中心申报
const Regex RE_RESEARCH_CENTER_NARRATIVE{concat(NARRATIVE_WORD, U"*+研究中心", NARRATIVE_WORD, U"*+")};

// Compared with the whole name. 创新中心 and 下属平台 have to be listed, because the brand and head tests
// look only at names that end in 产业学院.
constexpr auto GENERIC_COLLEGE_PHRASES = std::to_array<TextView>(
    {U"产业学院",           U"现代产业学院",     U"二级学院",         U"下属二级学院", U"负责产业学院",
     U"本协议项下产业学院", U"协议项下产业学院", U"同时进行产业学院", U"满足产业学院", U"符合产业学院",
     U"达到产业学院",       U"促使产业学院",     U"推动产业学院",     U"促进产业学院", U"讨论产业学院",
     U"商议产业学院",       U"协商产业学院",     U"执行产业学院",     U"每位产业学院", U"高校产业学院",
     U"产业学院实验室",     U"包括产业学院",     U"减少对产业学院",   U"创新中心",     U"协同创新中心",
     U"下属平台",           U"负责创新中心"});
// What makes 应用型|高校产业学院 a type.
const Regex RE_TYPE_WORD{UR"((?:区|型|类|专业|领域|方向|类型|院校|学校|高校|是|的|化|建设|培育|发展))"};
const Regex RE_MODERN_OR_PURPOSE{
    UR"(^(?:高质量建设|高水平建设|建设|培育|创建|发展)?现代$|(?:满足|符合|达到|具备|用于|面向|服务)$)"};
// 负责华南产业学院
const Regex RE_DUTY_PHRASE{
    UR"((?:下属|负责|全面负责|作为|担任|管理|运营|日常|共同|双方|根据|按照|依据|按|依|有义务|每年|原因|)"
    UR"(导致|主导|推进|需要为).+?(?:学院|中心|平台|合作方))"};
// Wordings that count only where no brand was found.
const Regex RE_OPEN_ENDED_PHRASE{
    UR"(^给学校$|开放给|提供给|授予|产业学院实验室$|^是?[\u4e00-\u9fff、,，]{0,20}高校产业学院$|)"
    UR"(减少对.*产业学院$|^与?(?:每位|各个|各)产业学院$|^(?:包括|涉及|涵盖|含有|配备|配置)?产业学院室$)"};

// Returns group 1, the part after 及. For 产业学院及华南智能制造研究中心 that is offsets 5 to 15, without the
// generic college in front.
std::optional<Range> extract_cn_named_institution_after_industry_college_and(TextView name) {
  const Match named = RE_CN_NAMED_INST_AFTER_GENERIC_INDUSTRY_COLLEGE.search(name);
  return named ? std::optional(named.range(1)) : std::nullopt;
}

// The longest brand wins.
std::optional<Range> branded_name_in(TextView name) {
  // The named institution goes first because it is found by search and need not be reached through
  // a suffix of the list.
  if (const auto named = extract_cn_named_institution_after_industry_college_and(name)) return named;
  for (const TextView suffix : CN_BRANDED_INSTITUTION_SUFFIXES) {
    if (!name.ends_with(suffix)) continue;
    const Offset brand_end = length(name) - length(suffix);
    // Starts run from left to right, so the first one accepted gives the longest brand. A brand
    // has at least two characters; a shorter rest moves on to the next suffix.
    for (Offset start = std::max<Offset>(brand_end - MAX_BRAND_LENGTH, 0); start + 2 <= brand_end; ++start) {
      if (!is_one_of(name[start], CN_BRAND_NARRATIVE_LEADING_CHARS) &&
          !RE_NO_PART_OF_A_BRAND.found_in(slice(name, start, brand_end))) {
        return Range{start, length(name)};
      }
    }
  }
  return std::nullopt;
}

// `head` is what stands before 产业学院.
bool names_a_type_of_college(TextView head) {
  if (RE_MODERN_OR_PURPOSE.found_in(head)) return true;
  if (!ends_with_any(head, {U"高校", U"现代"})) return false;
  // Both endings are two characters long, so this leaves what precedes them: 应用型高校 gives 应用型,
  // where 型 is a type word. An empty prefix, from a bare 高校 or 现代, is a type as well.
  const TextView prefix = slice(head, 0, length(head) - 2);
  return prefix.empty() || RE_TYPE_WORD.found_in(prefix) ||
         cn_industry_college_brand_is_narrative_only(prefix);
}

bool is_cn_generic_research_center_narrative(TextView name) {
  return RE_RESEARCH_CENTER_NARRATIVE.matches(name);
}

}  // namespace

// The brand is looked for in the compacted text, so its offsets must be mapped back before they
// are valid in `frag`.
std::optional<Range> extract_cn_branded_institution_suffix_offsets(TextView frag) {
  const std::optional<Range> found = branded_name_in(compact(frag));
  if (!found) return std::nullopt;
  return uncompacted(frag, *found);
}

// Every character must belong to a narrative word: 双方共同建设 splits into 双方, 共同 and 建设 and passes,
// while 华南 does not. An empty brand gives false, since at least one word is required.
bool cn_industry_college_brand_is_narrative_only(TextView brand) {
  return RE_NARRATIVE_ONLY.matches(compact(brand));
}

bool is_cn_generic_industry_college_type_reference(TextView name) {
  // These run before any brand is looked for, so 负责华南产业学院 counts as a type despite 华南.
  if (equals_any(name, GENERIC_COLLEGE_PHRASES) || RE_DUTY_PHRASE.matches(name)) return true;
  if (name.ends_with(INDUSTRY_COLLEGE)) {
    const TextView head = slice(name, 0, length(name) - length(INDUSTRY_COLLEGE));
    if (names_a_type_of_college(head)) return true;
    if (const std::optional<Range> branded = branded_name_in(name)) {
      const TextView brand = slice_from(head, branded->start);
      // A brand found by position may still be plain prose. For 教学实训产业学院 the stretch 教学实训 is
      // narrative only, so the name is not kept here and the next test makes it a type.
      if (length(brand) >= 2 && !cn_industry_college_brand_is_narrative_only(brand)) return false;
    }
    if (cn_industry_college_brand_is_narrative_only(head)) return true;
  }
  return RE_OPEN_ENDED_PHRASE.found_in(name);
}

bool should_drop_cn_generic_industry_college_org_span(TextView text, Range range) {
  const Text name = compact(slice(text, range));
  // 提供给某某有限公司 is one of the open-ended wordings, but names somebody.
  if (holds_proper_org_name(name) || contains(name, U"公司")) return false;
  // A name that ends in one of these is dropped without a brand test, so 华南产业学院实验室 goes too.
  return ends_with_any(name, {U"产业学院实验室", U"产业学院室"}) ||
         is_cn_generic_industry_college_type_reference(name);
}

// Drops 工程技术研究中心, which is all narrative words around 研究中心, and the bare 研究中心. One character
// outside those words, as in 华南研究中心, keeps the span.
bool should_drop_cn_generic_research_center_org_span(TextView text, Range range) {
  return is_cn_generic_research_center_narrative(compact(slice(text, range)));
}

}  // namespace velmora::rules
