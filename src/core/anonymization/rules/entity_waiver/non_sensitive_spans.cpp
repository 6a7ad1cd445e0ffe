// Applies the tests for generic wording to organisations and places, with the guards that they need.
#include "core/anonymization/rules/entity_scope/entity_scope.h"
#include "core/anonymization/rules/entity_waiver/entity_waiver.h"
#include "core/anonymization/rules/party_labels.h"
#include "core/anonymization/rules/postal_address.h"
#include "core/anonymization/rules/standards_body_party.h"

namespace velmora::rules {
namespace {

using Rule = bool (*)(const Mention&);

// Predicates with other arguments, as rules.
template <bool (*predicate)(TextView)>
bool by_name(const Mention& mention) {
  // The predicate is a template argument, so each instance is a plain function whose address fits
  // into a table of Rule.
  return predicate(mention.name);
}
template <bool (*predicate)(TextView)>
bool as_written(const Mention& mention) {
  // Passes the fragment with its blanks, which patterns such as "working\s+group" need between the
  // words.
  return predicate(mention.frag);
}
template <bool (*predicate)(TextView, Range)>
bool in_text(const Mention& mention) {
  return predicate(mention.text, mention.range);
}

// Not "Mainland Trading".
bool is_chinese_mainland(const Mention& mention) {
  // The phrase may stand anywhere in the fragment, so the last word decides whether the mention is
  // the country or something named after it. Lower case makes "Mainland China" and "MAINLAND
  // CHINA" alike.
  return contains_non_sensitive_mainland_phrase(mention.frag) &&
         ends_with_any(to_lower(mention.name), {U"mainland", U"china", U"republic"});
}

// Things that the model takes now for an organisation and now for a place.
constexpr auto THING_RULES = std::to_array<Rule>({
    by_name<is_non_sensitive_cn_org_term>,
    by_name<is_cn_unbranded_facility_venue>,
    by_name<cn_compact_looks_like_utility_station_facility>,
    by_name<cn_compact_looks_like_central_pipe_or_sprinkler_equipment>,
    in_text<is_cn_paint_material>,
    in_text<is_cn_card_word_fragment>,
    is_cn_compressed_air_station_fragment,
    is_chinese_mainland,
});

// One rule that holds is enough to drop the organisation. They are asked after the guards in
// is_generic_organization, so a proper name or a labelled party does not reach them.
constexpr auto ORGANIZATION_RULES = std::to_array<Rule>({
    as_written<is_non_sensitive_en_org_term>,
    by_name<is_cn_common_defined_term>,
    by_name<is_cn_generic_business_scope_company_description>,
    by_name<is_cn_generic_legal_entity_company_phrase>,
    in_text<en_it_acronym_org_false_positive>,
    in_text<is_cn_standards_authority_in_legal_definition_not_org>,
    is_en_heading_fragment,
    is_certification_scheme_acronym,
    in_text<is_en_signer_title>,
});

// These go by one word of the text, so they yield to any word for an organisation beside it.
constexpr auto LOOSE_ORGANIZATION_RULES = std::to_array<Rule>({
    as_written<contains_non_sensitive_avs_or_workgroup>,
    as_written<is_generic_workgroup>,
    by_name<is_cn_abstract_legal_concept>,
});
// Holds back the loose rules alone. "AVS Technology" would fall to the AVS test, but "technolog"
// keeps it from being asked; the other two tables still apply.
const Regex RE_ORGANIZATION_WORD{
    UR"((?i)公司|学院|学校|研究所|中心|政府|[厂局]|company|technolog|institute)"};

// One rule is enough to make a place a candidate, but is_generic_place can still keep it for a
// street, an address or a party label. A new rule may therefore judge the wording alone.
constexpr auto PLACE_RULES = std::to_array<Rule>({
    in_text<span_overlaps_cn_narrative_building_work_phrase>,
    is_cn_geo_feature_term_in_narrative,
    is_cn_directional_narrative_token_not_address,
    is_cn_generic_region_reference_not_address,
    is_cn_compass_direction_not_address,
    is_cn_seismic_geology_term_not_address,
    is_cn_split_macro_continent_fragment_not_address,
    is_cn_macro_region_non_not_address,
    is_cn_split_country_city_fragment_not_address,
    is_cn_world_ranking_digit_not_address,
    is_cn_construction_phase_not_address,
    is_cn_feasibility_table_caption_fragment_not_address,
    is_cn_document_ref_number_fragment_not_address,
    is_cn_party_side_token_not_address,
    is_cn_georgia_short_name_not_address,
    is_cn_country_abbr_in_narrative_not_address,
    is_cn_bilateral_relation_token_not_address,
    is_cn_translation_direction_abbr_not_address,
    is_cn_place_of_law_forum_or_territory,
    is_cn_place_of_an_identity_card,
    by_name<is_address_field_label>,
});
// A named street, village or estate; not 丝绸之路 or a railway.
const Regex RE_NAMED_STREET{UR"(\w\w(?:(?<![之铁])路|[街巷弄村]|大道|胡同|小区|大厦|广场))"};

// A template because the tables differ in length and so in type. It stops at the first rule that
// holds; as just the yes or no is used, the order within a table does not change the result.
template <class Rules>
bool any_holds(const Rules& rules, const Mention& mention) {
  return std::ranges::any_of(rules, [&](Rule rule) { return rule(mention); });
}

// The label has to end right before the mention, within 40 characters: in 甲方：项目公司 the 甲方： protects
// 项目公司, generic as it is.
bool is_named_or_party(const Mention& mention) {
  return holds_proper_org_name(mention.frag) ||
         party_org_left_prefix_matches(left_of(mention.text, mention.range, 40));
}

// A court, a rule-maker or a benchmark holds the words that make a name proper.
bool is_generic_organization(const Mention& mention) {
  // These three tests come before the guards, so neither a proper name nor a party label saves
  // what they match.
  if (span_overlaps_cn_license_company_form_boilerplate(mention.text, mention.range) ||
      is_cn_courts_of_a_place(mention.name) || is_cn_public_rule_maker_or_rate_setter(mention)) {
    return true;
  }
  // The key lookup protects a standards workgroup that is a party from the tables below, whose
  // workgroup rules might drop it.
  if (is_named_or_party(mention) || standards_body_party_canonical_org_key_from_span_text(mention.frag)) {
    return false;
  }
  return any_holds(THING_RULES, mention) || any_holds(ORGANIZATION_RULES, mention) ||
         (!RE_ORGANIZATION_WORD.found_in(mention.frag) && any_holds(LOOSE_ORGANIZATION_RULES, mention));
}

// `mask_country` asks for countries to be kept as sensitive: it switches off the test for country
// names and is passed on to the two tests for regions and divisions.
bool is_generic_place(const Mention& mention, bool mask_country) {
  const bool generic =
      any_holds(THING_RULES, mention) || any_holds(PLACE_RULES, mention) ||
      span_overlaps_cn_license_company_form_boilerplate(mention.text, mention.range) ||
      is_geo_admin_token_without_address_detail(mention, mask_country) ||
      is_cn_broad_region(mention, mask_country) ||
      (!mask_country && is_cn_country_name(mention.name) && is_country_in_geo_background_narrative(mention));
  // Each guard can keep a place that looks generic. 南京路 is kept as a street, since two word
  // characters stand before 路 and the nearer is neither 之 nor 铁; 丝绸之路 fails on its 之.
  return generic && !is_named_or_party(mention) && !ends_with_address_label(mention.left) &&
         !RE_NAMED_STREET.found_in(mention.name) && !snippet_looks_like_postal_address(mention.frag);
}

}  // namespace

// The entity is tested first, so spans of other kinds pass through whatever their wording.
Spans suppress_non_sensitive_organizations(TextView text, const Spans& spans) {
  return without(spans, [&](const Span& span) {
    return span.is(Entity::Organization) && is_generic_organization({text, span});
  });
}

// Takes both kinds of place, Location and Gpe, since the same rules judge them.
Spans suppress_non_sensitive_locations(TextView text, const Spans& spans, bool mask_country) {
  return without(spans, [&](const Span& span) {
    return span.is(Entity::Location, Entity::Gpe) && is_generic_place({text, span}, mask_country);
  });
}

}  // namespace velmora::rules
