/*
 * Replaces the quotes of review issues with the whole sentences around them. For each issue a host
 * block is chosen, text that runs on is joined from the following blocks, and the quote is located
 * in the result and stretched to the nearest sentence ends. Matching falls back to text without
 * white space, and a widened text that lacks the quote's head is discarded.
 */
#include "doc/review/quote_widening.h"

#include "doc/review/clause_tags.h"
#include "doc/review/compact_text.h"
#include "doc/review/paragraph_text.h"

namespace velmora::review {
namespace {

constexpr Offset SHORTEST_ANCHOR = 12;
// So much of a quote must be in whatever replaces it.
constexpr Offset QUOTE_HEAD = 16;

// How many leading characters of `wanted` stand together in `text`; 0 when fewer than `least`.
Offset covers(TextView text, TextView wanted, Offset least) {
  if (length(wanted) < least) return 0;
  Offset covered = 0;
  // A longer beginning cannot first occur before a shorter one.
  std::optional<Offset> at = 0;
  // With 20 characters wanted and only the first 15 in the text, counts 12 to 15 succeed, 16
  // fails, and the result is 15.
  for (Offset count = least; count <= length(wanted); ++count) {
    at = find(text, slice(wanted, 0, count), *at);
    if (!at) break;
    covered = count;
  }
  return covered;
}

bool holds_head_of(TextView text, TextView quote) {
  return contains(compact(text), slice(compact(quote), 0, QUOTE_HEAD));
}

std::optional<Range> locate(TextView quote, TextView block) {
  if (const auto start = find(block, quote)) return Range{*start, *start + length(quote)};
  const CompactText text(block);
  const Text wanted = compact(quote);
  // A quote under 12 characters must match whole, since its own length becomes the least.
  return text.span_of(slice(wanted, 0, covers(text.text, wanted, std::min(length(wanted), SHORTEST_ANCHOR))));
}

const Text* block_for_quote(const ReviewIssue& issue, const std::vector<Text>& blocks) {
  const Text wanted = compact(issue.quote);
  const auto named = parse_block_index(issue.block_ref);
  if (named && *named < std::ssize(blocks) && covers(compact(blocks[*named]), wanted, SHORTEST_ANCHOR) > 0) {
    return &blocks[*named];
  }
  const Text* best = nullptr;
  // Starting at 11 demands 12 characters. After a match of 15 a later block needs 16, so the first
  // block wins a tie.
  Offset to_beat = SHORTEST_ANCHOR - 1;
  for (const Text& block : blocks) {
    if (const Offset covered = covers(compact(block), wanted, to_beat + 1)) {
      best = &block;
      to_beat = covered;
    }
  }
  return best;
}

Text with_continuation(Text host, const std::vector<Text>& blocks) {
  // The host must equal one of the blocks, since an end() from find() could not be advanced.
  for (auto next = std::ranges::find(blocks, host) + 1; next != blocks.end(); ++next) {
    if (!paragraph_ends_incomplete(host) || next->empty() || looks_like_paragraph_start(*next)) break;
    host = join_wrapped_text(host, *next);
  }
  return host;
}

}  // namespace

Text expand_quote_to_sentence(TextView quote, TextView block_text) {
  quote = trim(quote);
  auto range = quote.empty() ? std::nullopt : locate(quote, block_text);
  if (!range) return Text(quote);
  if (looks_like_paragraph_start(block_text) && holds_head_of(block_text, quote))
    return Text(trim(block_text));

  // Both ends stop just after a sentence end or at the block's edge: in 甲。乙丙。丁 the quote 丙, {3,
  // 4}, grows to {2, 5}, which is 乙丙。
  const auto is_inside_sentence = [&](Offset at) {
    return at > 0 && at < length(block_text) && !is_one_of(block_text[at - 1], SENTENCE_END_CHARS);
  };
  while (is_inside_sentence(range->start)) --range->start;
  while (is_inside_sentence(range->end)) ++range->end;
  return Text(trim(slice(block_text, *range)));
}

ReviewIssues expand_issue_quotes_with_blocks(ReviewIssues issues, const std::vector<Text>& blocks) {
  for (ReviewIssue& issue : issues) {
    const Text* host = block_for_quote(issue, blocks);
    if (!host) continue;
    Text widened = expand_quote_to_sentence(issue.quote, with_continuation(*host, blocks));
    // locate() is content with 12 matching characters, but this looks for up to 16, so a weak
    // match leaves the quote alone.
    if (holds_head_of(widened, issue.quote)) issue.quote = std::move(widened);
  }
  return issues;
}

ReviewIssues expand_issue_quotes_with_blocks(ReviewIssues issues, const PortablePages& blocks) {
  return expand_issue_quotes_with_blocks(std::move(issues), block_texts(blocks));
}

}  // namespace velmora::review
