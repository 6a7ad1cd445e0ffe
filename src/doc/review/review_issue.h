// One opinion of the review model, as it is anchored, stored and shown.
#pragma once

#include <optional>
#include <vector>

#include "base/json.h"
#include "base/text.h"

namespace velmora::review {

enum class Severity { High, Mid, Low };

struct ReviewIssue {
  Text block_ref;  // "b3" for the block that the model saw as [b3]
  Text quote;
  Text comment;
  std::optional<Severity> severity;
  Json further = Json::object();  // all other keys, a "severity" that names no level included

  friend bool operator==(const ReviewIssue&, const ReviewIssue&) = default;
};
using ReviewIssues = std::vector<ReviewIssue>;

// "high", "mid" and "low". Reading ignores case and outer blanks.
std::string_view severity_name(Severity severity);
std::optional<Severity> severity_from_name(std::string_view name);

// A missing text is empty, and a value of another type is taken in its text form.
ReviewIssue issue_from_json(const Json& object);
Json issue_to_json(const ReviewIssue& issue);

// Elements that are no objects are passed over, and anything but an array holds no issue.
ReviewIssues issues_from_json(const Json& array);
Json issues_to_json(const ReviewIssues& issues);

}  // namespace velmora::review
