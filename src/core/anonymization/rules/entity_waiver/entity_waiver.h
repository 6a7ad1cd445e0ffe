// The passes that leave generic organisations, places and web addresses plain, and those that add the
// organisation names which the model misses. Pure; they take any spans within the text.
#pragma once

#include <set>

#include "core/span.h"

namespace velmora::rules {

// The suppressions never drop a proper company or institution name, a labelled party or a street address.
// They run after the merges, which need the pieces that they would drop.

// Drafting terms, headings, standards, materials, technical acronyms and the like.
Spans suppress_non_sensitive_organizations(TextView text, const Spans& spans);
// Bare divisions, narrative geography and pieces of other words; countries too unless `mask_country`.
Spans suppress_non_sensitive_locations(TextView text, const Spans& spans, bool mask_country);
// The items of 实训中心、实训基地、演练平台等.
Spans suppress_org_in_generic_facility_inventory_lists(TextView text, const Spans& spans);
// agreement.This
Spans suppress_sentence_period_urls(TextView text, const Spans& spans);

// Adds 华星（北京）科技有限公司, 原铁道部第三设计研究院, hyphenated rail centres and the standards workgroup,
// which may overlap other spans.
Spans promote_cn_structured_org_names(TextView text, const Spans& spans);
// Adds the short name of 某某有限公司（“华星”） where it is defined, and where it stands as a word of its
// own.
Spans promote_cn_paren_quoted_org_aliases(TextView text, const Spans& spans);
// An organisation after "By:" is a person, and one with a digit after "Date:" a date.
Spans promote_en_signature_block_values(TextView text, const Spans& spans);
// Cuts the generic product words off an organisation such as 维普|论文检测系统.
Spans shrink_product_name_to_vendor(TextView text, const Spans& spans);

// The "CEO" after "Title:".
bool is_en_signer_title(TextView text, Range range);

// Defined short names.

inline constexpr double DEFINED_ALIAS_SCORE = 0.94;

// 数据保护法
bool cn_alias_looks_like_law_or_statute(TextView alias);
// A law, a standards body, a date or a period.
bool cn_alias_is_non_org_defined_term(TextView alias);
// 保密信息, 本协议, 生效日期: a term that contracts commonly define.
bool is_cn_common_defined_term(TextView alias);
// None of the above, no party role, and no ordinary noun such as 标的股权 or 目标公司. `left` is the text
// before the definition.
bool cn_defined_hitherto_alias_looks_like_organization(TextView alias, TextView left);
// The bracketed, quoted names of `text` that are neither common nor otherwise non-organisation terms.
std::set<Text> cn_paren_quoted_org_alias_terms(TextView text);

// Buildings and equipment; `name` is without white space.

// 博艺楼零星工程
bool span_overlaps_cn_narrative_building_work_phrase(TextView text, Range range);
// 氮气站, 循环水站
bool cn_compact_looks_like_utility_station_facility(TextView name);
bool cn_compact_looks_like_central_pipe_or_sprinkler_equipment(TextView name);
// 乳胶漆 or a paint brand, among the paint words of a bill of quantities.
bool is_cn_paint_material(TextView text, Range range);
// The 卡处 of 会员卡处理.
bool is_cn_card_word_fragment(TextView text, Range range);

}  // namespace velmora::rules
