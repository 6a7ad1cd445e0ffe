/*
 * Wraps nlohmann's parser and printer and converts values of differing types to truth, text or
 * numbers. A failed parse or number conversion is an empty optional, whereas a missing member is a
 * null value, so a lookup can be fed straight into a conversion. text_member is such a chain.
 */
#include "base/json.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "base/error.h"

namespace velmora {
namespace {

// Copying and printing a value recurse, so depth is stack.
constexpr int MAX_DEPTH = 200;

// The limit lies just below 2^63, about 9.223e18, so the cast cannot overflow: 1e30 becomes
// 9200000000000000000. NaN must be excluded by the caller.
std::int64_t saturate(double value) {
  constexpr double limit = 9.2e18;
  return static_cast<std::int64_t>(std::clamp(value, -limit, limit));
}

}  // namespace

std::optional<Json> parse_json(std::string_view text) {
  bool too_deep = false;
  // Returning false only drops the value concerned, so the flag is needed to tell a pruned
  // document from a complete one.
  const auto within_depth = [&](int depth, Json::parse_event_t, const Json&) {
    too_deep = too_deep || depth > MAX_DEPTH;
    return !too_deep;
  };
  Json value = Json::parse(text, within_depth, false);
  if (too_deep || value.is_discarded()) return std::nullopt;
  return value;
}

std::optional<Json> read_json_object(const Path& file) {
  try {
    auto value = parse_json(read_file(file));
    return value && value->is_object() ? std::move(value) : std::nullopt;
  } catch (const Error&) {
    return std::nullopt;
  }
}

std::string dump_json(const Json& value, int indent) {
  return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

const Json& member(const Json& object, std::string_view key) {
  // Static because the function returns a reference, which must outlive the call.
  static const Json absent;
  const auto found = object.find(key);
  return found == object.end() ? absent : *found;
}

bool truth_value(const Json& value) {
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_number()) return value.get<double>() != 0;
  if (value.is_string()) return !value.get_ref<const std::string&>().empty();
  // Null counts as empty here, as do [] and {}.
  return !value.empty();
}

std::string text_form(const Json& value) {
  if (value.is_null()) return {};
  return value.is_string() ? value.get<std::string>() : dump_json(value);
}

Text text_member(const Json& object, std::string_view key) {
  return from_utf8(text_form(member(object, key)));
}

std::optional<std::int64_t> integer_form(const Json& value) {
  if (value.is_boolean()) return value.get<bool>();
  // Must precede the test for integers, which also holds for unsigned values. 2^64 - 1 becomes
  // 2^63 - 1 instead of wrapping to -1.
  if (value.is_number_unsigned()) {
    return std::min<std::uint64_t>(value.get<std::uint64_t>(), std::numeric_limits<std::int64_t>::max());
  }
  if (value.is_number_integer()) return value.get<std::int64_t>();
  if (value.is_number_float() && std::isfinite(value.get<double>())) return saturate(value.get<double>());
  if (value.is_string()) return parse_integer(from_utf8(value.get<std::string>()));
  return std::nullopt;
}

std::optional<double> real_form(const Json& value) {
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_number()) return value.get<double>();
  if (!value.is_string()) return std::nullopt;

  const std::string text = trim_utf8(value.get<std::string>());
  const char* const end = text.data() + text.size();
  double number = 0;
  // from_chars accepts no leading plus, so it is skipped: "+1.5" gives 1.5. The parse must also
  // reach the end, which refuses "1.5kg".
  const auto parsed = std::from_chars(text.data() + (text.starts_with('+') ? 1 : 0), end, number);
  if (parsed.ec != std::errc() || parsed.ptr != end) return std::nullopt;
  return number;
}

}  // namespace velmora
