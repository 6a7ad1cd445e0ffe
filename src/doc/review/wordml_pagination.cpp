#include "doc/review/wordml_pagination.h"

#include <algorithm>

#include "base/error.h"
#include "base/log.h"
#include "doc/convert/libreoffice.h"
#include "doc/pdf/plain_text.h"

namespace velmora::review {
namespace {

constexpr std::chrono::milliseconds LAYOUT_TIMEOUT{60'000};
// A paragraph of this many characters that the pages hold once is placed before any other.
constexpr Offset MIN_ANCHOR_CHARS = 8;
// A paragraph whose whole text is not found, because a field or a tab leader reads otherwise on the page,
// is looked for by its opening: two thirds of it, up to this many characters.
constexpr Offset HEAD_CHARS = 12;
constexpr Offset MIN_HEAD_CHARS = 4;

// Where a paragraph's text stands in the laid-out text.
struct Placement {
  std::size_t block = 0;
  Range range;
};

// The laid-out text without white space, and where each page begins in it.
class LaidOutText {
public:
  explicit LaidOutText(const std::vector<Text>& page_texts) {
    for (const Text& page : page_texts) {
      page_starts_.push_back(length(text_));
      text_ += compact(page);
    }
  }

  Offset size() const { return length(text_); }

  // The first place of `key` within `within`.
  std::optional<Range> find(TextView key, Range within) const {
    const std::size_t found = slice(text_, within).find(key);
    if (key.empty() || found == TextView::npos) return std::nullopt;
    const Offset start = within.start + static_cast<Offset>(found);
    return Range{start, start + length(key)};
  }

  // Where `key` stands when it stands nowhere else.
  std::optional<Range> find_only(TextView key) const {
    const auto first = find(key, {0, size()});
    if (!first || find(key, {first->start + 1, size()})) return std::nullopt;
    return first;
  }

  int page_at(Offset offset) const {
    const auto after = std::ranges::upper_bound(page_starts_, offset);
    return static_cast<int>(std::max<std::ptrdiff_t>(after - page_starts_.begin(), 1));
  }

private:
  Text text_;
  std::vector<Offset> page_starts_;
};

// The most placements, in block order, whose places follow one another too.
std::vector<Placement> keep_in_order(const std::vector<Placement>& placements) {
  std::vector<std::size_t> tails;  // for each length, the last placement of the run that stops earliest
  std::vector<std::ptrdiff_t> previous(placements.size(), -1);
  const auto start = [&](std::size_t index) { return placements[index].range.start; };
  for (std::size_t index = 0; index < placements.size(); ++index) {
    const auto longer =
        std::ranges::partition_point(tails, [&](std::size_t tail) { return start(tail) < start(index); });
    if (longer != tails.begin()) previous[index] = static_cast<std::ptrdiff_t>(*std::prev(longer));
    if (longer == tails.end()) {
      tails.push_back(index);
    } else {
      *longer = index;
    }
  }
  std::vector<Placement> kept;
  for (auto index = tails.empty() ? -1 : static_cast<std::ptrdiff_t>(tails.back()); index >= 0;
       index = previous[index]) {
    kept.push_back(placements[index]);
  }
  std::ranges::reverse(kept);
  return kept;
}

}  // namespace

std::optional<std::vector<int>> place_paragraphs_on_pages(const std::vector<Text>& page_texts,
                                                          const std::vector<Text>& texts) {
  const LaidOutText laid_out(page_texts);
  std::vector<Text> keys;
  std::vector<Placement> anchors;
  for (const Text& text : texts) {
    const Text& key = keys.emplace_back(compact(text));
    if (length(key) < MIN_ANCHOR_CHARS) continue;
    if (const auto range = laid_out.find_only(key)) anchors.push_back({keys.size() - 1, *range});
  }
  anchors = keep_in_order(anchors);

  // The others are looked for between the places of the paragraphs around them.
  std::vector<int> pages;
  auto next_anchor = anchors.begin();
  Offset end = 0;
  std::ptrdiff_t with_text = 0;
  std::ptrdiff_t found = 0;
  for (std::size_t block = 0; block < keys.size(); ++block) {
    const TextView key = keys[block];
    std::optional<Range> range;
    if (next_anchor != anchors.end() && next_anchor->block == block) {
      range = (next_anchor++)->range;
    } else if (!key.empty()) {
      const Range gap{end, next_anchor == anchors.end() ? laid_out.size() : next_anchor->range.start};
      const Offset head = std::min(HEAD_CHARS, length(key) * 2 / 3);
      range = laid_out.find(key, gap);
      if (!range && head >= MIN_HEAD_CHARS) range = laid_out.find(slice(key, 0, head), gap);
    }
    with_text += key.empty() ? 0 : 1;
    if (range) {
      ++found;
      end = range->end;
    }
    pages.push_back(laid_out.page_at(range ? range->start : std::max<Offset>(end - 1, 0)));
  }
  if (found * 2 < with_text) return std::nullopt;
  return pages;
}

std::optional<std::vector<int>> extract_paragraph_pages_from_bytes(std::string_view docx_bytes,
                                                                   const std::vector<Text>& texts,
                                                                   const convert::Machine& machine) {
  const auto deadline = std::chrono::steady_clock::now() + LAYOUT_TIMEOUT;
  const std::optional<Path> soffice = convert::libreoffice_meets_minimum(machine);
  if (!soffice) return std::nullopt;
  const TemporaryFolder folder("vx_lo_pages_");
  folder.remove_abandoned_siblings();
  const Path copy = folder.path() / "document.docx";
  write_file_atomically(copy, docx_bytes);
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  if (left <= std::chrono::milliseconds::zero()) return std::nullopt;
  try {
    const Path pdf = convert::convert_into_folder(machine, *soffice, copy, "pdf", folder.path(), left);
    return place_paragraphs_on_pages(pdf::plain_text_by_page(read_file(pdf)), texts);
  } catch (const Error& error) {
    qCWarning(log_doc, "Laying the document out to find its pages failed: %s", error.what());
    return std::nullopt;
  }
}

}  // namespace velmora::review
