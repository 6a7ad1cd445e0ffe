// Shows the opinions on a PDF with whole sentences, where the model quoted a piece of one.
#pragma once

#include "doc/review/portable_pages.h"
#include "doc/review/review_issue.h"

namespace velmora::review {

// The sentences of the block that hold the quote, or all of a numbered block. The trimmed quote when the
// block holds neither it nor its first 12 characters, white space aside.
Text expand_quote_to_sentence(TextView quote, TextView block_text);

// Only quotes change, and only those of which some block holds the first 12 characters. A sentence that runs
// on is followed into the next blocks.
ReviewIssues expand_issue_quotes_with_blocks(ReviewIssues issues, const std::vector<Text>& blocks);
ReviewIssues expand_issue_quotes_with_blocks(ReviewIssues issues, const PortablePages& blocks);

}  // namespace velmora::review
