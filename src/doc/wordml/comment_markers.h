#pragma once

#include "doc/wordml/body_blocks.h"

namespace velmora::wordml {

// Puts comment ranges into one paragraph. Its text, its formatting and the order of its content stay as they
// are, and so do the offsets, which are those of paragraph_plain() before the first call.
class CommentMarker {
public:
  explicit CommentMarker(Node paragraph) : paragraph_(paragraph), spans_(list_run_text_spans(paragraph)) {}

  // Cuts the runs at the ends of `range`, which must lie in the text and not be empty, and puts the start,
  // the end and the reference of comment `id` around it; around the whole of a field or a text box that it
  // reaches into.
  void mark(Range range, std::int64_t id);

private:
  std::vector<RunSpan>::iterator run_at(Offset position);
  void cut_at(Offset position);
  Node anchor_of(Node run) const;

  Node paragraph_;
  std::vector<RunSpan> spans_;
};

}  // namespace velmora::wordml
