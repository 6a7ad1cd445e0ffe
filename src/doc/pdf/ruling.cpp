/*
 * Collects the thin straight marks that a stream's paths paint, in page coordinates. The caller
 * hands follow the operations in stream order; while a path is built, move_to and line_to keep two
 * sets of boxes, one by edge and one by subpath. The painting operator decides which set counts,
 * and finish keeps the boxes that pass is_rule and forgets the path, so that the next one starts
 * empty.
 */
#include "doc/pdf/ruling.h"

namespace velmora::pdf {
namespace {

constexpr float MAX_THICKNESS = 2.5F;
constexpr float MIN_LENGTH = 6;
// A page with more is a drawing, and no table.
constexpr std::size_t MAX_RULES = 4000;

fz_rect point_area(fz_point point) {
  return {point.x, point.y, point.x, point.y};
}

// Long and thin, and parallel to an edge of the page.
bool is_rule(const fz_rect& area) {
  // A bar of 200 by 0.5 passes with thickness 0.5 and extent 200; a diagonal from (0, 0) to (100,
  // 100) has a box of 100 by 100 and fails.
  const auto [thickness, extent] = std::minmax({area.x1 - area.x0, area.y1 - area.y0});
  return thickness <= MAX_THICKNESS && extent >= MIN_LENGTH;
}

}  // namespace

bool RuleFinder::follow(const Operation& operation, const fz_matrix& to_page) {
  const std::string_view keyword = operation.keyword;
  const auto at = [&](float x, float y) { return fz_transform_point_xy(x, y, to_page); };
  const float x = operation.number(0);
  const float y = operation.number(1);
  if (keyword == "m") {
    move_to(at(x, y));
  } else if (keyword == "l") {
    line_to(at(x, y));
  } else if (keyword == "c" || keyword == "v" || keyword == "y") {
    // The end point is the last pair: operands 4 and 5 of c, but 2 and 3 of v and y. The curve
    // itself adds no edge.
    const std::size_t last = keyword == "c" ? 4 : 2;
    move_to(at(operation.number(last), operation.number(last + 1)));
  } else if (keyword == "re") {
    const float right = x + operation.number(2);
    const float top = y + operation.number(3);
    move_to(at(x, y));
    for (const fz_point corner : {at(right, y), at(right, top), at(x, top), first_}) line_to(corner);
  } else if (keyword == "h") {
    line_to(first_);
  } else if (keyword == "S" || keyword == "s" || keyword == "B" || keyword == "B*" || keyword == "b") {
    finish(edges_);
  } else if (keyword == "f" || keyword == "F" || keyword == "f*") {
    finish(subpaths_);
  } else if (keyword == "n") {
    finish({});
  } else {
    return false;
  }
  return true;
}

void RuleFinder::move_to(fz_point point) {
  first_ = current_ = point;
  if (subpaths_.size() < MAX_RULES) subpaths_.push_back(point_area(point));
}

void RuleFinder::line_to(fz_point point) {
  if (edges_.size() < MAX_RULES) edges_.push_back(fz_include_point_in_rect(point_area(current_), point));
  if (!subpaths_.empty()) subpaths_.back() = fz_include_point_in_rect(subpaths_.back(), point);
  current_ = point;
}

void RuleFinder::finish(const std::vector<fz_rect>& painted) {
  for (const fz_rect& area : painted) {
    if (is_rule(area) && rules_.size() < MAX_RULES) rules_.push_back(area);
  }
  // The argument may be one of these two vectors, so they are emptied after the loop and not
  // before.
  edges_.clear();
  subpaths_.clear();
}

}  // namespace velmora::pdf
