// Mends the opinions that the model hangs on the introduction of a list (…应履行如下职责：) without reading
// on. `texts` are the blocks that it was shown.
#pragma once

#include "doc/review/review_issue.h"

namespace velmora::review {

inline constexpr std::size_t DEFAULT_MAX_LIST_ITEMS = 12;

bool is_list_intro_text(TextView text);

// （一）, 1、 and 第3项 begin an item; the section number 2.1 does not.
bool is_list_item_text(TextView text);

// An opinion on an introduction with two or more items names that block, and quotes the items as well.
ReviewIssues expand_list_intro_quotes(ReviewIssues issues, const std::vector<Text>& texts,
                                      std::size_t max_items = DEFAULT_MAX_LIST_ITEMS);

// Without the opinions that only ask for duties to be spelled out where a list of them follows.
ReviewIssues filter_generic_list_intro_issues(ReviewIssues issues, const std::vector<Text>& texts);

// Both, in that order.
ReviewIssues refine_list_intro_issues(ReviewIssues issues, const std::vector<Text>& texts);

}  // namespace velmora::review
