/*
 * Divides a table's width among its columns, either around a document column or by weight.
 */
#include "gui/records/column_fitting.h"

#include <algorithm>
#include <cmath>

namespace velmora::gui {
namespace {

constexpr int DOCUMENT_WIDTH_WANTED = 260;
constexpr int DOCUMENT_WIDTH_LEAST = 180;

int spare_room(const ColumnNeeds& column) {
  return std::max(column.preferred - column.content, 0);
}

}  // namespace

std::vector<int> widths_beside_document(const std::vector<ColumnNeeds>& others, int available) {
  int shortage = DOCUMENT_WIDTH_WANTED - available;
  int spare = 0;
  for (const ColumnNeeds& column : others) {
    shortage += column.preferred;
    spare += spare_room(column);
  }
  // With 500 available and others of 200 (content 120) and 100 (content 100), the shortage is 60
  // and the spare room 80. The first gives up 80 * 60 / 80 = 60 and gets 140, the second keeps
  // 100, and the document gets 260.
  const int given_up = std::clamp(shortage, 0, spare);

  std::vector<int> widths{available};
  for (const ColumnNeeds& column : others) {
    widths.push_back(column.preferred - spare_room(column) * given_up / std::max(spare, 1));
    widths.front() -= widths.back();
  }
  widths.front() = std::max(widths.front(), DOCUMENT_WIDTH_LEAST);
  return widths;
}

std::vector<int> widths_by_weight(const std::vector<int>& weights, int available) {
  double total = 0;
  for (const int weight : weights) total += std::max(weight, 1);
  std::vector<int> widths;
  int left = available;
  for (const int weight : weights) {
    // The last column absorbs the rounding: weights 1 and 2 over 100 pixels give 33 and 67.
    const bool last = widths.size() + 1 == weights.size();
    const auto share = static_cast<int>(std::nearbyint(1.0 * available * std::max(weight, 1) / total));
    widths.push_back(std::max(last ? left : share, 1));
    left -= widths.back();
  }
  return widths;
}

}  // namespace velmora::gui
