/*
 * Translates languages and entities to and from their names, and sorts spans. The label table is
 * indexed by the value of the enum, so both directions depend on the two having the same order.
 */
#include "core/span.h"

#include <array>

namespace velmora {
namespace {

// In the order of Entity.
constexpr auto ENTITY_LABELS = std::to_array<std::string_view>(
    {"PERSON",      "ORGANIZATION",      "LOCATION",       "GPE",           "NRP",        "DATE_TIME",
     "MONEY",       "PERCENT",           "EMAIL_ADDRESS",  "PHONE_NUMBER",  "URL",        "CREDIT_CARD",
     "CVV_CODE",    "BANK_ACCOUNT",      "US_BANK_NUMBER", "CHINA_ID_CARD", "CHINA_USCC", "PASSPORT_NUMBER",
     "US_PASSPORT", "US_DRIVER_LICENSE", "SOCIAL_ACCOUNT"});
// Catches a label that is missing or left over, but not two that are swapped. SocialAccount must
// remain the last entity.
static_assert(ENTITY_LABELS.size() == static_cast<std::size_t>(Entity::SocialAccount) + 1);

}  // namespace

Language language_from_name(std::string_view name) {
  return equals_any(to_lower(trim(from_utf8(name))), {U"zh", U"cn", U"chinese"}) ? Language::Zh
                                                                                 : Language::En;
}

std::string_view language_name(Language language) {
  return language == Language::Zh ? "zh" : "en";
}

std::string_view entity_label(Entity entity) {
  return ENTITY_LABELS[static_cast<std::size_t>(entity)];
}

std::optional<Entity> entity_from_label(std::string_view label) {
  const auto* found = std::ranges::find(ENTITY_LABELS, label);
  if (found == ENTITY_LABELS.end()) return std::nullopt;
  // The position is the value: "LOCATION" is at index 2, which is Entity::Location. The match is
  // exact, case included.
  return static_cast<Entity>(found - ENTITY_LABELS.begin());
}

Spans sorted_by_position(Spans spans) {
  // Spans with equal ranges keep their incoming order, whatever their entity or score.
  std::ranges::stable_sort(spans, {}, &Span::range);
  return spans;
}

}  // namespace velmora
