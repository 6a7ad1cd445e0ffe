// Tells when a candidate organisation or place is a generic term, boilerplate or narrative geography. Unless
// its name says otherwise, a predicate is true when the text is not sensitive. Many are true for any text
// that holds a certain word, so a pass that unmasks must guard them, as those of entity_waiver.h do.
//
// `frag` is a candidate as written, and `name` is one without white space. Pure; any ranges are safe.
#pragma once

#include <array>
#include <optional>

#include "base/files.h"
#include "base/regex.h"
#include "base/text.h"

namespace velmora::rules {

// A candidate with the text around it. It views `text`.
struct Mention {
  Mention(TextView whole, Range where, Offset window = 24)
      : text(whole),
        range(where),
        frag(slice(whole, where)),
        name(compact(frag)),
        left(left_of(whole, where, window)),
        right(right_of(whole, where, window)),
        context(around(whole, where, window, window)) {}

  TextView text;
  Range range;
  TextView frag;
  Text name;
  TextView left;
  TextView right;
  TextView context;
};

// Whether countries named in background narrative are masked like other places: true unless the settings
// file says otherwise.
bool mask_country_in_geo_background_enabled(const Path& runtime_config);

// Organisations: what is a name.

// Something stands before a legal form or a word such as 银行, 大学 or Holdings.
bool holds_proper_org_name(TextView frag);
// 中国鼓励外商投资的公司: a clause that names no organisation.
bool cn_org_span_is_narrative_clause(TextView frag);
// A verb or conjunction that no name holds: 应当, 负责, 以及.
bool holds_cn_clause_word(TextView frag);

// 拟设立|某某公司, matched at the start of a span.
extern const Regex RE_CN_ORG_ACTION_PREFIX;
// Without white space and openers such as 无论是供应商.
Text cn_org_fragment_after_discourse_role_strip(TextView frag);
// Whether what stands before the conjunction of "…和某某公司" is an organisation of its own.
bool cn_joint_left_looks_like_named_org(TextView left_body);

// Organisations: generic wording.

// With single blanks, and without the quotation marks around it.
Text en_org_frag_without_wrapping_quotes(TextView frag);
// The whole text is a standard, a heading, a drafting or technical term, a court or a common acronym.
bool is_non_sensitive_en_org_term(TextView frag);
bool is_non_sensitive_cn_org_term(TextView name);
// "NFR| Requirements", and "IV. Scope" on a line of its own.
bool is_en_heading_fragment(const Mention& mention);
// DNS| server, REST |API, ISO standards.
bool en_it_acronym_org_false_positive(TextView text, Range range);
// The CMMI of 通过CMMI体系认证.
bool is_certification_scheme_acronym(const Mention& mention);

// 标准化机构
extern const Regex RE_NON_SENSITIVE_STD_AUTHORITY_CN;
bool is_cn_standards_authority_in_legal_definition_not_org(TextView text, Range range);
// False for the full name of the standards workgroup, which can be a party.
bool contains_non_sensitive_avs_or_workgroup(TextView frag);
// 工作组, Steering Committee.
bool is_generic_workgroup(TextView frag);

// 适销性, 违约责任.
bool is_cn_abstract_legal_concept(TextView name);
// 从事软件开发的公司
bool is_cn_generic_business_scope_company_description(TextView name);
// 独立法人公司
bool is_cn_generic_legal_entity_company_phrase(TextView name);
// 一家香港私人有限责任公司: the range lies within the phrase, or the candidate is the phrase.
bool span_overlaps_cn_license_company_form_boilerplate(TextView text, Range range);
bool is_cn_license_company_form_boilerplate(TextView name, TextView left);
// 全国大学生数学建模竞赛
bool is_cn_public_competition_name_span(TextView text, Range range);
// The ministry of 教育部竞赛白名单.
bool is_cn_ministry_whitelist_policy_not_org(TextView text, Range range);

// The lists of `text` that read like 实训中心、实训基地、演练平台等.
Ranges generic_facility_inventory_lists(TextView text);
bool span_in_generic_facility_inventory_list(TextView text, Range range, const Ranges& lists);
// 实训基地, 技术展示区: such a venue with nothing before it.
bool is_cn_unbranded_facility_venue(TextView name);

// Jointly built institutions.

inline constexpr std::array<TextView, 3> CN_BRANDED_INSTITUTION_SUFFIXES{U"工程技术研究中心", U"协同创新中心",
                                                                         U"产业学院"};
// The brand and suffix within 甲乙双方共同建设的|华南工程技术研究中心. White space is ignored in the search,
// but the range counts it: it is a range of `frag` as given, and needs no mapping back.
std::optional<Range> extract_cn_branded_institution_suffix_offsets(TextView frag);
// The words before an institution suffix are all narrative, such as 双方共建 or 课程资源.
bool cn_industry_college_brand_is_narrative_only(TextView brand);
bool is_cn_generic_industry_college_type_reference(TextView name);
// These two are safe to drop a span by: they are false for one that holds a proper name.
bool should_drop_cn_generic_industry_college_org_span(TextView text, Range range);
bool should_drop_cn_generic_research_center_org_span(TextView text, Range range);

// Places: divisions and countries.

// A digit or a word such as 路, 室 or floor.
extern const Regex RE_ADDRESS_DETAIL_MARKER;
// 地址, 街, 号, 楼 or the like stands in the context, or one of `more_characters`.
bool has_address_wording(const Mention& mention, TextView more_characters = {});
// A bare 朝阳区 or Guangdong Province with no address, label or institution near it; also a bare country
// unless `mask_country`.
bool is_geo_admin_token_without_address_detail(const Mention& mention, bool mask_country);
// 粤港澳大湾区 or 广东 in the same position; also 中国 unless `mask_country`.
bool is_cn_broad_region(const Mention& mention, bool mask_country);
// True for any short Chinese name in such a sentence; `is_cn_country_name` tells the countries among them.
bool is_country_in_geo_background_narrative(const Mention& mention);
bool is_cn_country_name(TextView name);
// The English word, as in "mainland China".
bool contains_non_sensitive_mainland_phrase(TextView frag);

// Places: narrative about regions and building sites.

// 地处黑海与里海之间包括三个国家
bool is_cn_geo_descriptive_clause_not_address(TextView name);
// 厂区道路宽度
bool is_cn_facility_engineering_clause_not_address(TextView name);
// 连接|亚欧大陆
bool is_cn_geo_feature_term_in_narrative(const Mention& mention);
// 位于|东部
bool is_cn_directional_narrative_token_not_address(const Mention& mention);
// 该地区|的铁路
bool is_cn_generic_region_reference_not_address(const Mention& mention);
// 西北|与
bool is_cn_compass_direction_not_address(const Mention& mention);
// 里氏
bool is_cn_seismic_geology_term_not_address(const Mention& mention);

// The law, forum and territory of a contract, and the bodies whose rules or rates it cites.

// 适用|爱尔兰|法律, 仲裁地为|新加坡, 提交|伦敦|仲裁, 出口至|欧洲经济区, 在|香港|转售
bool is_cn_place_of_law_forum_or_territory(const Mention& mention);
// 香港|身份证号码, 澳门|居民身份证: the place tells which kind of card, not where its holder lives.
bool is_cn_place_of_an_identity_card(const Mention& mention);
// 香港法院, 第一审管辖法院: the courts of a place, and no one court.
bool is_cn_courts_of_a_place(TextView name);
// 国际商会|《…规则》, 欧洲中央银行|基准利率
bool is_cn_public_rule_maker_or_rate_setter(const Mention& mention);

// Places: pieces cut out of a longer word or number.

// 连接亚|欧大陆
bool is_cn_split_macro_continent_fragment_not_address(const Mention& mention);
// 亚欧|非
bool is_cn_macro_region_non_not_address(const Mention& mention);
// 第|比利斯
bool is_cn_split_country_city_fragment_not_address(const Mention& mention);
// 排名|第3|位
bool is_cn_world_ranking_digit_not_address(const Mention& mention);
// 三期|工程
bool is_cn_construction_phase_not_address(const Mention& mention);
// 续表|3-2
bool is_cn_feasibility_table_caption_fragment_not_address(const Mention& mention);
// 国发[2020]|12|号
bool is_cn_document_ref_number_fragment_not_address(const Mention& mention);
// 压缩|空气站
bool is_cn_compressed_air_station_fragment(const Mention& mention);

// Places: countries and languages in one or two characters.

// 中方|企业
bool is_cn_party_side_token_not_address(const Mention& mention);
// 格|政府
bool is_cn_georgia_short_name_not_address(const Mention& mention);
// 阿|铁路
bool is_cn_country_abbr_in_narrative_not_address(const Mention& mention);
// 中美|经贸
bool is_cn_bilateral_relation_token_not_address(const Mention& mention);
// 语种：|英中
bool is_cn_translation_direction_abbr_not_address(const Mention& mention);

}  // namespace velmora::rules
