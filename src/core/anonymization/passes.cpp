#include "core/anonymization/passes.h"

#include "core/anonymization/outcome_sieve.h"
#include "core/anonymization/recognizers/company_names.h"
#include "core/anonymization/recognizers/pattern_rule.h"

namespace velmora {
namespace {

using namespace rules;

Spans promote_defined_aliases(TextView text, Spans spans) {
  append(spans, scan_defined_alias_candidates(text));
  return spans;
}

Spans suppress_non_sensitive_places(const PassInput& input, const Spans& spans) {
  return suppress_non_sensitive_locations(input.text, spans, input.mask_country_in_geo_background);
}

// A defined term (本所), what a cut left over (有限公司) or a mere description (香港私人有限公司) names
// nobody either.
Spans suppress_generic_organizations(TextView text, const Spans& spans) {
  return without(spans, [&](const Span& span) {
    const TextView name = slice(text, span);
    return span.is(Entity::Organization) &&
           (recognizers::is_generic_organization(name) || recognizers::is_legal_form_description(name));
  });
}

// The model can begin or end a name within a Latin word: T|CL集团.
Spans expand_names_to_whole_latin_words(TextView text, const Spans& spans) {
  const auto splits_word = [&](Offset at) {
    return is_ascii_letter(char_at(text, at - 1)) && is_ascii_letter(char_at(text, at));
  };
  return transformed(spans, [&](Span span) {
    if (!span.is(Entity::Person, Entity::Organization, Entity::Location) || span.empty()) return span;
    while (splits_word(span.start)) --span.start;
    while (splits_word(span.end)) ++span.end;
    return span;
  });
}

// The cuts and suppressions are meant for the model's guesses. What a label, a check digit or a legal form
// vouches for comes back whole, whatever they made of it.
Spans promote_vouched_candidates(const PassInput& input, Spans spans) {
  std::ranges::copy_if(input.candidates, std::back_inserter(spans),
                       [](const Span& span) { return span.score >= recognizers::CHECKED; });
  return spans;
}

// Gives a rule as much of the input as it takes.
template <auto rule>
Spans run(const PassInput& input, const Spans& spans) {
  if constexpr (requires { rule(input, spans); }) {
    return rule(input, spans);
  } else if constexpr (requires { rule(input.text, spans); }) {
    return rule(input.text, spans);
  } else {
    return rule(input.text, spans, input.language);
  }
}

// clang-format off
#define PASS(rule) Pass{#rule, run<rule>}
// clang-format on

constexpr Pass RESULT_RULES[] = {
    // Dates: merges, then promotions, then suppressions.
    PASS(merge_compact_iso_style_date_entities),
    PASS(merge_cn_labelled_european_dot_ymd_dates),
    PASS(merge_cn_spaced_ymd_date_entities),
    PASS(expand_cn_datetime_trailing_nian_char),
    PASS(promote_cn_plain_hhmm_time_ranges),
    PASS(promote_cn_month_day_calendar_deadlines),
    PASS(promote_cn_hyphen_four_digit_year_range_dates),
    PASS(suppress_au_postcode_as_datetime),
    PASS(suppress_postal_numeric_false_recognitions),
    PASS(suppress_cn_rainstorm_minute_dates),
    PASS(suppress_cn_agenda_datetimes),
    PASS(suppress_cn_course_schedule_clock_ranges),
    PASS(suppress_cn_enrollment_quota_figures),
    PASS(suppress_decimal_percent_ratio_false_recognitions),
    PASS(suppress_cn_copy_counts_and_fractions),

    // Money. The upper-case promotion comes last, or the suppression before it would leave such amounts
    // plain.
    PASS(expand_money_leading_digits_into_cn_unit_span),
    PASS(expand_money_leading_sign_parens),
    PASS(split_money_range_entities),
    PASS(tighten_money_entity_spans),
    PASS(expand_money_trailing_paren_written_amount),
    PASS(suppress_money_amount_false_positives),
    PASS(suppress_boq_engineering_list_money_false_positives),
    PASS(suppress_commodity_price_money_entities),
    PASS(suppress_uppercase_cn_money_after_label),
    PASS(promote_cn_uppercase_money_with_spaces),

    // Places and organisations: the cuts, and after all of them the promotions of names.
    PASS(suppress_location_gpe_iso4217_before_cn_finance_tail),
    PASS(suppress_places_naming_a_currency),
    PASS(promote_email_labeled_value_spans),
    PASS(tighten_address_label_entity_spans),
    PASS(tighten_location_entity_spans),
    PASS(promote_project_like_location_spans),
    PASS(split_zh_overmerged_party_org_spans),
    PASS(extend_zh_ltd_duplicate_company_suffix),
    PASS(tighten_org_entity_spans),
    PASS(tighten_party_labeled_org_spans),
    PASS(shrink_product_name_to_vendor),
    PASS(promote_en_signature_block_values),
    PASS(promote_cn_structured_org_names),
    PASS(promote_cn_paren_quoted_org_aliases),
    PASS(promote_defined_aliases),

    PASS(tighten_person_entity_spans),
    PASS(expand_cn_person_name_adjacent_continuations),
    PASS(promote_cn_course_table_instructor_names),
    PASS(promote_cn_isolated_xiao_style_three_char_person),

    // Identifiers. The card pass comes first, since the account pass makes cards that it would cut short.
    PASS(tighten_email_entity_spans),
    PASS(suppress_sentence_period_urls),
    PASS(tighten_cvv_entity_spans),
    PASS(tighten_nrp_entity_spans),
    PASS(tighten_social_entity_spans),
    PASS(tighten_passport_entity_spans),
    PASS(tighten_uscc_entity_spans),
    PASS(tighten_credit_card_entity_spans),
    PASS(tighten_bank_account_entity_spans),
    PASS(tighten_phone_bracket_spans),
    PASS(suppress_bank_card_spans_near_tax_id_labels),

    PASS(promote_vouched_candidates),
    PASS(suppress_contract_code_entities),
};

constexpr Pass MERGE_STEPS[] = {
    // After the postal merge this would cut the address off again.
    PASS(shrink_org_span_swallowing_clause),
    PASS(expand_cn_location_admin_suffix),
    PASS(merge_short_location_with_following_zh_company),
    PASS(merge_short_location_with_following_zh_school_or_institute),
    PASS(merge_org_with_trailing_branch_segment),
    PASS(expand_bank_org_with_branch_suffix),
    PASS(drop_location_spans_in_project_title_ranges),
    PASS(promote_en_comma_china_postal_address_spans),
    PASS(merge_postal_address_spans),
    PASS(promote_en_letterhead_org_and_address_spans),
    PASS(reject_narrative_clause_org_after_merge),
    PASS(promote_bank_like_location_spans_after_merge),

    // Only now, because the merges need the pieces that these drop.
    PASS(suppress_non_sensitive_organizations),
    PASS(suppress_generic_organizations),
    PASS(suppress_non_sensitive_places),
    PASS(suppress_org_in_generic_facility_inventory_lists),
    PASS(expand_names_to_whole_latin_words),
    PASS(promote_vouched_candidates),
};

}  // namespace

std::span<const Pass> result_rules() {
  return RESULT_RULES;
}

std::span<const Pass> merge_steps() {
  return MERGE_STEPS;
}

}  // namespace velmora
