/*
 * Turns the raw answer of a model into verdicts and missed entities. extract_json_object strips
 * thinking blocks and code fences and cuts out the first object. parse_segment parses that, or
 * else collects the complete items of a broken reply, and reads the two lists. A shape that cannot
 * be read ends in an Error.
 */
#include "core/anonymization/arbiter/reply.h"

#include "base/error.h"
#include "base/json.h"
#include "base/regex.h"

namespace velmora::arbiter {
namespace {

// The lazy match stops at the first closing tag, so text between two blocks survives.
const Regex RE_THINK_BLOCK{UR"((?is)<think>.*?</think>)"};
const Regex RE_JSON_FENCE{UR"((?i)^```(?:json)?\s*|```\s*$)"};
const Regex RE_RESULTS_OPENING{UR"("results"\s*:\s*\[)"};
const Regex RE_MISSED_OPENING{UR"("missed"\s*:\s*\[)"};

// Just past the brace that closes the one at `start`.
std::optional<Offset> object_end(TextView text, Offset start) {
  // Braces count only outside strings: in {"a":"}"} the end lies after the last brace.
  int depth = 0;
  bool in_string = false;
  for (Offset i = start; i < length(text); ++i) {
    if (text[i] == U'"') {
      in_string = !in_string;
    } else if (in_string) {
      // Skips the escaped character, so that \" does not end the string.
      if (text[i] == U'\\') ++i;
    } else if (text[i] == U'{') {
      ++depth;
    } else if (text[i] == U'}' && --depth == 0) {
      return i + 1;
    }
  }
  return std::nullopt;
}

// The complete objects at the head of the array that `opening` finds.
Json salvage_items(TextView text, const Regex& opening) {
  Json items = Json::array();
  const Match match = opening.search(text);
  for (Offset at = match ? match.end() : length(text);;) {
    while (is_one_of(char_at(text, at), U" \t\r\n,")) ++at;
    const auto end = char_at(text, at) == U'{' ? object_end(text, at) : std::nullopt;
    auto item = end ? parse_json(to_utf8(slice(text, at, *end))) : std::nullopt;
    // The first item that is cut off or does not parse ends the list; two whole objects before a
    // broken third are returned.
    if (!item) return items;
    items.push_back(*std::move(item));
    at = *end;
  }
}

Json salvage_partial(TextView text) {
  return {{"results", salvage_items(text, RE_RESULTS_OPENING)},
          {"missed", salvage_items(text, RE_MISSED_OPENING)}};
}

void require_shape(bool as_asked) {
  if (!as_asked) throw Error("模型的回答不符合约定的格式。");
}

Verdicts read_verdicts(const Json& results) {
  Verdicts verdicts;
  if (!truth_value(results)) return verdicts;
  require_shape(results.is_array());
  for (const Json& item : results) {
    require_shape(item.is_object());
    if (!member(item, "text").is_string()) continue;
    const Json& sensitive = member(item, "sensitive");
    // Only false or a zero releases a text. A missing flag, null or the string "false" leaves it
    // sensitive.
    const bool released = (sensitive.is_boolean() || sensitive.is_number()) && !truth_value(sensitive);
    const Text text = text_member(item, "text");
    // If a text has several results, the last one counts.
    verdicts[text] = {text, !released, text_member(item, "type")};
  }
  return verdicts;
}

std::vector<MissedEntity> read_missed(const Json& items) {
  std::vector<MissedEntity> missed;
  // Null, an object or a string counts as nothing missed, while true or a number other than zero
  // is an error.
  require_shape(!truth_value(items) || items.is_structured() || items.is_string());
  if (!items.is_array()) return missed;
  for (const Json& item : items) {
    if (!member(item, "text").is_string()) continue;
    Text text(trim(text_member(item, "text")));
    if (!text.empty()) missed.push_back({std::move(text), text_member(item, "type")});
  }
  return missed;
}

}  // namespace

Text extract_json_object(TextView content) {
  const Text answer = RE_THINK_BLOCK.replace(content, U"");
  const Text unfenced = RE_JSON_FENCE.replace(trim(answer), U"");
  const TextView cleaned = trim(unfenced);
  const auto start = find(cleaned, U"{");
  if (!start) return Text(cleaned);
  // If the object never closes, the rest of the text is returned, so that salvage_partial can
  // still find whole items in it.
  return Text(slice(cleaned, *start, object_end(cleaned, *start).value_or(length(cleaned))));
}

SegmentDecision parse_segment(TextView content) {
  const Text raw = extract_json_object(content);
  std::optional<Json> reply = parse_json(to_utf8(raw));
  if (!reply) reply = salvage_partial(raw);
  require_shape(reply->is_object());
  return {read_verdicts(member(*reply, "results")), read_missed(member(*reply, "missed"))};
}

}  // namespace velmora::arbiter
