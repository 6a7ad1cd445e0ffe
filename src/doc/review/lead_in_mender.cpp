/*
 * Repairs opinions that stop at a list's introduction. Each issue is first traced to an
 * introducing block through its quote and its reference, and the numbered blocks after that one
 * are then collected as its items. Expansion rewrites the quote and the reference to cover the
 * list; filtering drops a general call to spell out duties when the items already do so. Expansion
 * has to run first, because the filter then works on the rewritten issues.
 */
#include "doc/review/lead_in_mender.h"

#include "base/regex.h"
#include "doc/review/clause_tags.h"

namespace velmora::review {
namespace {

// 甲方应履行如下职责：
const Regex RE_LIST_INTRO{
    UR"((如下职责|下列职责|以下职责|如下义务|下列义务|以下义务|包括以下|包括下列|包括如下|如下列明|)"
    UR"(下列各项|如下)[:：。．]?$)"};
// （一）, 2), 3. and 第3项
const Regex LIST_ITEM_RE{
    UR"(^\s*(?:[（(]\s*[0-9一二三四五六七八九十]+\s*[）)]|[0-9一二三四五六七八九十]+\s*[、．)]|)"
    UR"([0-9一二三四五六七八九十]+\.(?!\d)|第\s*[0-9一二三四五六七八九十]+\s*[项款条]))"};
// 3.1.2
const Regex SECTION_NUM_RE{UR"(^\d+(?:\.\d+)+\b)"};
// 建议明确总经理的职责范围
const Regex GENERIC_DUTY_SCOPE_RE{
    UR"((明确|补充|细化).{0,12}职责.{0,16}(范围|权限|内容)|(明确|补充|细化).{0,12}(职责范围|)"
    UR"(职责权限))"};
// 第2项, or a matter such as 审批
const Regex SPECIFIC_ITEM_HINT_RE{
    UR"([（(]\s*[0-9一二三四五六七八九十]+\s*[）)]|第\s*[0-9一二三四五六七八九十]+\s*[项款条]|表决|)"
    UR"(否决|审批|时限|标准|阈值)"};
// 1、负责经营；（2）负责财务
const Regex RE_INLINE_NUMBER{UR"([（(]\s*\d+\s*[）)]|\d+\s*[、.])"};

// A single numbered block after an introduction does not count as a list, neither for expanding a
// quote nor for dropping an issue.
constexpr std::size_t FEWEST_LIST_ITEMS = 2;
// Shorter items do not yet spell anything out.
constexpr Offset SHORTEST_REAL_LIST = 40;

// Blank blocks are skipped and do not count towards max_items; the first other block that is no
// item ends the list. The views point into `texts`, which must outlive them.
std::vector<TextView> collect_following_list_items(const std::vector<Text>& texts, Offset intro,
                                                   std::size_t max_items) {
  std::vector<TextView> items;
  for (Offset block = intro + 1; block < std::ssize(texts) && items.size() < max_items; ++block) {
    if (trim(texts[block]).empty()) continue;
    if (!is_list_item_text(texts[block])) break;
    items.emplace_back(texts[block]);
  }
  return items;
}

// The named block and its neighbours, as far as they hold the quote; else the first block that does.
std::vector<Offset> blocks_holding(TextView quote, std::optional<Offset> named,
                                   const std::vector<Text>& texts) {
  const auto holds = [&](Offset block) {
    return block >= 0 && block < std::ssize(texts) && !quote.empty() && contains(texts[block], quote);
  };
  std::vector<Offset> blocks;
  for (const Offset step : {0, -1, 1}) {
    // The named block comes before its neighbours. With 5 blocks, b5 is one too far but still
    // reaches block 4 through the step -1; numbers beyond that are ruled out before anything is
    // added to them.
    if (named && *named <= std::ssize(texts) && holds(*named + step)) blocks.push_back(*named + step);
  }
  for (Offset block = 0; blocks.empty() && block < std::ssize(texts); ++block) {
    if (holds(block)) blocks.push_back(block);
  }
  return blocks;
}

// Takes the first block holding the quote where either the block or the quote itself reads as an
// introduction.
std::optional<Offset> resolve_intro_index(const ReviewIssue& issue, const std::vector<Text>& texts) {
  const TextView quote = trim(issue.quote);
  const std::optional<Offset> named = parse_block_index(issue.block_ref);
  for (const Offset block : blocks_holding(quote, named, texts)) {
    if (is_list_intro_text(texts[block]) || is_list_intro_text(quote)) return block;
  }
  // An empty or inexact quote is found in no block, and a quoted item is found only in its own.
  // The named block then counts, provided that it is itself an introduction.
  return named && *named < std::ssize(texts) && is_list_intro_text(texts[*named]) ? named : std::nullopt;
}

// Covers a list that sits inside the quote: 如下职责：1、负责经营；2、负责财务 has two inline numbers and passes.
bool quotes_a_list(TextView quote) {
  return (is_list_intro_text(quote) || contains_any(quote, {U"如下职责", U"下列职责"})) &&
         RE_INLINE_NUMBER.find_all(quote).size() >= FEWEST_LIST_ITEMS;
}

// Only a general comment can be dropped; one that mentions 第2项 or 审批 asks for something definite
// and stays. The items must also have some substance: two of 15 characters make 30 and keep the
// issue, three make 45 and drop it.
bool is_answered_by_list(const ReviewIssue& issue, const std::vector<Text>& texts) {
  if (!GENERIC_DUTY_SCOPE_RE.found_in(issue.comment) || SPECIFIC_ITEM_HINT_RE.found_in(issue.comment))
    return false;
  const auto intro = resolve_intro_index(issue, texts);
  if (!intro) return quotes_a_list(trim(issue.quote));
  const std::vector<TextView> items = collect_following_list_items(texts, *intro, DEFAULT_MAX_LIST_ITEMS);
  Offset total = 0;
  for (const TextView item : items) total += length(trim(item));
  return items.size() >= FEWEST_LIST_ITEMS && total >= SHORTEST_REAL_LIST;
}

}  // namespace

// The pattern is tied to the end of the text, so a block that goes on after 如下职责： is no
// introduction.
bool is_list_intro_text(TextView text) {
  return RE_LIST_INTRO.found_in(compact(text));
}

bool is_list_item_text(TextView text) {
  return !SECTION_NUM_RE.matches_start(trim(text)) && LIST_ITEM_RE.matches_start(trim(text));
}

ReviewIssues expand_list_intro_quotes(ReviewIssues issues, const std::vector<Text>& texts,
                                      std::size_t max_items) {
  for (ReviewIssue& issue : issues) {
    const auto intro = resolve_intro_index(issue, texts);
    if (!intro) continue;
    const std::vector<TextView> items = collect_following_list_items(texts, *intro, max_items);
    if (items.size() < FEWEST_LIST_ITEMS) continue;
    const TextView quote = trim(issue.quote);
    // The model's own words stay at the head if the introduction holds them; otherwise its whole
    // text takes their place.
    const TextView head = !quote.empty() && contains(texts[*intro], quote) ? quote : trim(texts[*intro]);
    issue.quote = concat(head, join(items, U""));
    // The quote now runs over several blocks, and find_issue_placement looks for the beginning of
    // such a quote only in the block that is named.
    issue.block_ref = block_ref_for(*intro);
  }
  return issues;
}

ReviewIssues filter_generic_list_intro_issues(ReviewIssues issues, const std::vector<Text>& texts) {
  // Without blocks nothing is dropped, not even an issue whose own quote holds a list.
  if (texts.empty()) return issues;
  std::erase_if(issues, [&](const ReviewIssue& issue) { return is_answered_by_list(issue, texts); });
  return issues;
}

// As a rule no single block holds an expanded quote, so the filter finds the introduction again
// through the block_ref that expansion has set.
ReviewIssues refine_list_intro_issues(ReviewIssues issues, const std::vector<Text>& texts) {
  return filter_generic_list_intro_issues(expand_list_intro_quotes(std::move(issues), texts), texts);
}

}  // namespace velmora::review
