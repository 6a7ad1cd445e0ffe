#pragma once

#include <vector>

#include "doc/pdf/operations.h"

namespace velmora::pdf {

// Follows the path operators of one stream, and adds to `rules` the lines that they paint.
class RuleFinder {
public:
  explicit RuleFinder(std::vector<fz_rect>& rules) : rules_(rules) {}

  // False when the operation has nothing to do with paths.
  bool follow(const Operation& operation, const fz_matrix& to_page);

private:
  void move_to(fz_point point);
  void line_to(fz_point point);
  void finish(const std::vector<fz_rect>& painted);

  std::vector<fz_rect>& rules_;
  std::vector<fz_rect> edges_;     // what stroking the path would paint
  std::vector<fz_rect> subpaths_;  // what filling it would
  fz_point first_{};
  fz_point current_{};
};

}  // namespace velmora::pdf
