// Which opinions are written into a document, where, and in what words. The same for every format.
#pragma once

#include "doc/review/quote_location.h"
#include "doc/review/review_issue.h"

namespace velmora::review {

inline constexpr std::size_t DEFAULT_MAX_ISSUES = 24;
inline constexpr auto COMMENT_AUTHOR = "法务部";

enum class Outcome {
  Placed,
  OverLimit,   // not among the first `max_issues`
  Incomplete,  // without a quote, a comment or a reference of the form "b3"
  NotFound,    // the quote is in no block, or in several of which none is the named one
};

struct Anchor : Placement {
  Text comment;
};

struct AnchoredIssues {
  std::vector<Anchor> anchors;    // by block, and within a block from the last start to the first
  std::vector<Outcome> outcomes;  // one for each issue, in their order
};

struct CommentedDocument {
  std::string bytes;              // the input itself when no issue was placed
  std::vector<Outcome> outcomes;  // one for each issue, in their order
};

// The limit counts issues whether or not they can be placed, so put the gravest first.
AnchoredIssues anchor_issues(const std::vector<Text>& blocks, const ReviewIssues& issues,
                             std::size_t max_issues = DEFAULT_MAX_ISSUES);

// The comment with the model's variants of our two labels made "修改建议：" and "AI修改后：".
Text relabel_comment(TextView comment);

}  // namespace velmora::review
