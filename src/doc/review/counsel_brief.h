// What the review model is asked, and how its answer is read.
#pragma once

#include "doc/review/review_choices.h"
#include "doc/review/review_issue.h"

namespace velmora::review {

inline constexpr Offset MAX_EXCERPT_CHARS = 8000;

// The contract as lines "[b3] …", in as many excerpts of about `max_chars` as it takes. Blank blocks are left
// out, and nothing else: a longer block is cut at a sentence end, and goes on under the same label. Where
// `locations` has one for each block, each line names its block's: "[b3]（第2页）…".
std::vector<Text> split_into_excerpts(const std::vector<Text>& blocks, Offset max_chars = MAX_EXCERPT_CHARS,
                                      const std::vector<Text>& locations = {});

// The chat messages that ask for the opinions on one of the excerpts.
Json review_messages(const ReviewOptions& options, const std::vector<Text>& excerpts, std::size_t index);

// Every opinion gets a severity, the middle one unless the model named another, and a reference of the form
// "b3" if it names a block at all. Throws Error unless the reply holds a whole list of opinions, so an empty
// result always means that the model found nothing.
ReviewIssues parse_review_reply(TextView reply);

}  // namespace velmora::review
