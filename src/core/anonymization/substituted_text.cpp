/*
 * Builds the masked text by copying the source and swapping in each placeholder, noting where it
 * lands. The sorted originals and their placeholders then match index by index, so one function
 * converts offsets either way.
 */
#include "core/anonymization/substituted_text.h"

#include <stdexcept>

namespace velmora {
namespace {

// `from` and `to` are the same stretches in two texts that agree everywhere else.
template <class From, class To>
Offset translate(Offset offset, const From& from, const To& to) {
  const auto passed = std::ranges::lower_bound(from, offset, {}, &Range::start) - from.begin();
  if (passed == 0) return offset;
  // With an original at [2,5) and its placeholder at [2,8), offset 7 becomes 8 + 2 = 10, and 3,
  // inside the original, becomes 8. Offset 2 has passed nothing and stays 2.
  return to[passed - 1].end + std::max<Offset>(offset - from[passed - 1].end, 0);
}

}  // namespace

SubstitutedText::SubstitutedText(TextView source, Replacements replacements)
    : source_(source), replacements_(std::move(replacements)) {
  std::ranges::sort(replacements_, {}, &Range::start);
  placeholders_.reserve(replacements_.size());
  Offset done = 0;
  for (const Replacement& replacement : replacements_) {
    // `done` starts at 0, so this also catches a negative start. Replacements that merely touch
    // are allowed.
    if (replacement.start < done || replacement.empty() || replacement.end > length(source)) {
      throw std::logic_error("replacements overlap or leave the source");
    }
    text_ += slice(source, done, replacement.start);
    placeholders_.push_back(Range{0, length(replacement.placeholder)}.shifted(length(text_)));
    text_ += replacement.placeholder;
    done = replacement.end;
  }
  text_ += slice_from(source, done);
}

Range SubstitutedText::text_range(Range in_source) const {
  return {translate(in_source.start, replacements_, placeholders_),
          translate(in_source.end, replacements_, placeholders_)};
}

Range SubstitutedText::source_range(Range in_text) const {
  return {translate(in_text.start, placeholders_, replacements_),
          translate(in_text.end, placeholders_, replacements_)};
}

}  // namespace velmora
