/*
 * Finds where a quote stands, although the model may have changed its spacing, cut it short or run
 * it across blocks. The attempts go from strict to loose: the exact text, the text without white
 * space, then a long fragment from either end. The named block is tried first, with one more
 * attempt for quotes that leave it; after that, a match must be the only one among all blocks.
 */
#include "doc/review/quote_location.h"

#include "doc/review/compact_text.h"

namespace velmora::review {
namespace {

constexpr Offset SHORTEST_FRAGMENT = 12;
// So much of the next block must follow in a quote to show that it runs on.
constexpr Offset CONTINUATION = 4;

// Looks for the longest beginning of the quote that ends this block while the rest goes on in the
// next block with text. If the block ends in 应支付 and the next begins with 违约金及利息, the quote
// 应支付违约金及 matches with a count of 3. Otherwise only the quote's first line is looked up.
std::optional<Range> find_leading_part(const std::vector<Text>& blocks, std::size_t block, TextView quote) {
  const CompactText plain(blocks[block]);
  const Text wanted = compact(quote);
  Text next;
  while (next.empty() && ++block < blocks.size()) next = compact(blocks[block]);

  const Offset size = length(plain.text);
  for (Offset count = std::min(size, length(wanted) - 1); count > 0 && !next.empty(); --count) {
    const TextView continuation = after(wanted, count, std::min(CONTINUATION, length(next)));
    if (plain.text.ends_with(slice(wanted, 0, count)) && next.starts_with(continuation)) {
      return plain.span(size - count, count);
    }
  }
  // Its paragraphs need not be neighbours.
  return plain.span_of(compact(quote.substr(0, quote.find(U'\n'))));
}

}  // namespace

std::optional<Range> find_quote_span(TextView plain, TextView quote) {
  if (const auto start = find(plain, quote)) return Range{*start, *start + length(quote)};
  const CompactText text(plain);
  const Text wanted = compact(quote);
  if (const auto whole = text.span_of(wanted)) return whole;

  const Offset size = length(wanted);
  // A quote of 30 characters needs a fragment of 18, one of 15 needs 12, and one of 12 or fewer
  // must match whole.
  const Offset shortest = std::max(size * 3 / 5, SHORTEST_FRAGMENT);
  const auto fragment = [&](Offset count) {
    const auto beginning = text.span_of(slice(wanted, 0, count));
    return beginning ? beginning : text.span_of(slice_from(wanted, size - count));
  };
  // Every longer fragment holds the shortest one.
  if (size <= shortest || !fragment(shortest)) return std::nullopt;
  // The loop needs no lower bound, as the shortest fragment is already known to match.
  for (Offset count = size - 1;; --count) {
    if (const auto found = fragment(count)) return found;
  }
}

std::optional<Placement> find_issue_placement(const std::vector<Text>& blocks, std::int64_t preferred,
                                              TextView quote) {
  if (preferred >= 0 && preferred < std::ssize(blocks)) {
    const auto block = static_cast<std::size_t>(preferred);
    auto range = find_quote_span(blocks[block], quote);
    if (!range) range = find_leading_part(blocks, block, quote);
    if (range) return Placement{block, *range};
  }
  std::optional<Placement> only;
  for (std::size_t block = 0; block < blocks.size(); ++block) {
    const auto range = find_quote_span(blocks[block], quote);
    // Two blocks fit equally well and the reference did not help, so the issue is left unplaced.
    if (range && only) return std::nullopt;
    if (range) only = Placement{block, *range};
  }
  return only;
}

}  // namespace velmora::review
