// The widths of a records table's columns, in pixels. Everything here is pure.
#pragma once

#include <vector>

namespace velmora::gui {

struct ColumnNeeds {
  int preferred = 0;
  int content = 0;  // with less, something in it is cut off
};

// The document column first, and then `others`. These have their preferred widths where that leaves 260 for
// the document. In a narrower table they give up their spare room, and then the document some of its own, so
// that the row buttons stay in sight as long as can be. Beyond that the sum exceeds `available`.
std::vector<int> widths_beside_document(const std::vector<ColumnNeeds>& others, int available);

// In proportion to the weights; the last column takes what is left. Every weight and width counts at least 1.
std::vector<int> widths_by_weight(const std::vector<int>& weights, int available);

}  // namespace velmora::gui
