// The facilities that a contract lists as things to be built or supplied.
#include "core/anonymization/rules/entity_scope/entity_scope.h"
#include "core/span.h"

namespace velmora::rules {
namespace {

constexpr auto CN_GENERIC_FACILITY_INVENTORY_SUFFIXES = std::to_array<TextView>(
    {U"实训平台", U"演练平台", U"实训中心", U"技术展示区", U"展示区", U"实训基地", U"技术实训中心"});
constexpr auto CN_BRANDED_FACILITY_VENUE_SUFFIXES =
    std::to_array<TextView>({U"产业技术实训中心", U"技术实训中心", U"技术展示区", U"实训基地", U"实训中心",
                             U"实训平台", U"演练平台", U"展示区"});

constexpr TextView ITEM_CHARACTER = UR"([\u4e00-\u9fffA-Za-z0-9·])";
// Two to nine items and 等. It is tried once for each run of item characters, not at each of them.
const Regex RE_CN_FACILITY_INVENTORY_ENUM{concat(UR"((?:\G|(?<!)", ITEM_CHARACTER, U"))", ITEM_CHARACTER,
                                                 U"++(?:、", ITEM_CHARACTER, U"+){1,8}等")};

bool is_cn_generic_facility_inventory_item(TextView name) {
  return ends_with_any(name, CN_GENERIC_FACILITY_INVENTORY_SUFFIXES);
}

// Three generic items, or two of which one is a platform.
bool is_cn_generic_facility_inventory_enumeration(TextView list) {
  const auto items = split(trim(list, U"等"), U"、");
  const bool platform = std::ranges::any_of(items, [](TextView item) {
    return ends_with_any(item, {U"实训平台", U"演练平台"});
  });
  return std::ranges::count_if(items, is_cn_generic_facility_inventory_item) >= (platform ? 2 : 3);
}

}  // namespace

Ranges generic_facility_inventory_lists(TextView text) {
  Ranges lists = RE_CN_FACILITY_INVENTORY_ENUM.find_ranges(text);
  std::erase_if(lists,
                [&](Range list) { return !is_cn_generic_facility_inventory_enumeration(slice(text, list)); });
  return lists;
}

bool span_in_generic_facility_inventory_list(TextView text, Range range, const Ranges& lists) {
  return covered_by_any(range, lists) && is_cn_generic_facility_inventory_item(slice(text, range));
}

bool is_cn_unbranded_facility_venue(TextView name) {
  return equals_any(name, CN_BRANDED_FACILITY_VENUE_SUFFIXES);
}

}  // namespace velmora::rules
