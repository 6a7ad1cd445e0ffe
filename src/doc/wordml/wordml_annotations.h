// Writes the opinions of a review into a .docx as Word comments on the passages that they quote.
// The blocks that their references name are those of doc/wordml/body_blocks.h.
#pragma once

#include <string>
#include <string_view>

#include "doc/review/issue_anchors.h"

namespace velmora::wordml {

struct CommentOptions {
  std::string author = review::COMMENT_AUTHOR;
  std::string initials = "法";
  std::size_t max_issues = review::DEFAULT_MAX_ISSUES;
};

// The text, its formatting and earlier comments stay as they are. Throws InputError for a file that cannot be
// read or has no paragraph. Keeps no state.
review::CommentedDocument apply_review_comments_to_docx(std::string_view docx_bytes,
                                                        const review::ReviewIssues& issues,
                                                        const CommentOptions& options = {});

}  // namespace velmora::wordml
