#include "doc/wordml/comment_markers.h"

#include <stdexcept>

#include "doc/wordml/text_map.h"

namespace velmora::wordml {
namespace {

// The run keeps its first `kept` characters. The rest, with every tab, break and drawing that follows the
// cut, goes to a new run of the same formatting, which is returned.
Node split_run_at_char(Node run, Offset kept) {
  const Node right = run.insert_after("r");
  right.append_copy(run.child(Ns::W, "rPr"));
  for (const Node child : run.children()) {
    if (kept <= 0) {
      right.adopt(child);
    } else if (child.is(Ns::W, "t")) {
      const Text text = child.text();
      if (kept < length(text)) {
        write_node(child, slice(text, 0, kept));
        write_node(right.append("t"), slice_from(text, kept));
      }
      kept -= length(text);
    }
  }
  return right;
}

struct Extent {
  Node first;
  Node last;
};

// The outermost field that begins and ends in the paragraph and has `element` in its result, or else just
// that.
Extent field_around(Node paragraph, Node element) {
  Extent extent{element, element};
  std::vector<Node> open;
  std::size_t enclosing = 0;
  for (const Node node : paragraph.subtree()) {
    if (node == element) enclosing = open.size();
    const std::string type = node.attribute(Ns::W, "fldCharType").value();
    if (type == "begin") open.push_back(node.parent());
    if (type != "end" || open.empty()) continue;
    if (open.size() == enclosing) {
      extent = {open.back(), node.parent()};
      --enclosing;
    }
    open.pop_back();
  }
  return extent;
}

}  // namespace

std::vector<RunSpan>::iterator CommentMarker::run_at(Offset position) {
  return std::ranges::upper_bound(spans_, position, {}, &RunSpan::end);
}

void CommentMarker::cut_at(Offset position) {
  const auto span = run_at(position);
  if (span == spans_.end() || span->start == position || anchor_of(span->run) != span->run) return;
  const RunSpan right{{position, span->end}, split_run_at_char(span->run, position - span->start)};
  span->end = position;
  spans_.insert(std::next(span), right);
}

Node CommentMarker::anchor_of(Node run) const {
  Node anchor = run;
  for (Node above = run.parent(); above != paragraph_; above = above.parent()) {
    if (admits_no_comment(above)) anchor = above;
  }
  return anchor;
}

void CommentMarker::mark(Range range, std::int64_t id) {
  if (range.empty() || range.start < 0 || run_at(range.end - 1) == spans_.end()) {
    throw std::logic_error("a comment's range is not in its paragraph");
  }
  cut_at(range.start);
  cut_at(range.end);
  const Node first = field_around(paragraph_, anchor_of(run_at(range.start)->run)).first;
  Node last = field_around(paragraph_, anchor_of(run_at(range.end - 1)->run)).last;
  // LibreOffice loses a range that ends within a smart tag, which older Chinese files have around each date.
  while (last.parent().is(Ns::W, "smartTag") && !last.next_sibling()) last = last.parent();
  const Node start = first.insert_before("commentRangeStart");
  const Node end = last.insert_after("commentRangeEnd");
  for (const Node marker : {start, end, end.insert_after("r").append("commentReference")}) {
    marker.set_attribute(paragraph_.uri(), "w", "id", std::to_string(id));
  }
}

}  // namespace velmora::wordml
