/*
 * Converts review issues to and from JSON while keeping keys it does not know. Reading moves the
 * known keys into fields and leaves the rest in `further`; writing puts the fields first and then
 * adds the rest. Both directions go through one key table, so they agree on the text fields.
 */
#include "doc/review/review_issue.h"

#include <array>

namespace velmora::review {
namespace {

// Indexed by Severity in both directions, so the order must be that of the enum.
constexpr std::array<std::string_view, 3> SEVERITY_NAMES{"high", "mid", "low"};

constexpr std::pair<const char*, Text ReviewIssue::*> TEXT_KEYS[] = {
    {"block_ref", &ReviewIssue::block_ref},
    {"quote", &ReviewIssue::quote},
    {"comment", &ReviewIssue::comment},
};

}  // namespace

std::string_view severity_name(Severity severity) {
  return SEVERITY_NAMES.at(static_cast<std::size_t>(severity));
}

std::optional<Severity> severity_from_name(std::string_view name) {
  const auto found = std::ranges::find(SEVERITY_NAMES, to_utf8(to_lower(trim(from_utf8(name)))));
  if (found == SEVERITY_NAMES.end()) return std::nullopt;
  return static_cast<Severity>(found - SEVERITY_NAMES.begin());
}

ReviewIssue issue_from_json(const Json& object) {
  ReviewIssue issue;
  if (!object.is_object()) return issue;
  issue.further = object;
  for (const auto& [key, field] : TEXT_KEYS) {
    issue.*field = text_member(object, key);
    issue.further.erase(key);
  }
  issue.severity = severity_from_name(text_form(member(object, "severity")));
  // An unrecognised level stays in `further`, so issue_to_json writes it back as it came.
  if (issue.severity) issue.further.erase("severity");
  return issue;
}

Json issue_to_json(const ReviewIssue& issue) {
  Json object = Json::object();
  for (const auto& [key, field] : TEXT_KEYS) object[key] = to_utf8(issue.*field);
  if (issue.severity) object["severity"] = severity_name(*issue.severity);
  for (const auto& [key, value] : issue.further.items()) {
    // A field already written wins over a leftover of the same key, such as an unrecognised
    // severity that was replaced after reading.
    if (!object.contains(key)) object[key] = value;
  }
  return object;
}

ReviewIssues issues_from_json(const Json& array) {
  ReviewIssues issues;
  if (!array.is_array()) return issues;
  for (const Json& element : array) {
    if (element.is_object()) issues.push_back(issue_from_json(element));
  }
  return issues;
}

Json issues_to_json(const ReviewIssues& issues) {
  Json array = Json::array();
  for (const ReviewIssue& issue : issues) array.push_back(issue_to_json(issue));
  return array;
}

}  // namespace velmora::review
