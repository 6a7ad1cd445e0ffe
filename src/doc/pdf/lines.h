// The glyphs of a page gathered into lines, by where they stand and not by the order of drawing.
#pragma once

#include <optional>
#include <vector>

#include "doc/pdf/content.h"

namespace velmora::pdf {

// The walls of a ruled cell.
struct Cell {
  float left = 0;
  float right = 0;
  float top = 0;

  friend bool operator==(const Cell&, const Cell&) = default;
};

struct LineCharacter {
  int glyph = -1;  // of the page; -1 for a blank
  float room = 0;  // the free space after the glyph
};

// A stretch of text without a wide gap or a rule in it. It is measured on the page turned so that it reads
// from left to right.
struct Line {
  int page = 0;
  int angle = 0;  // in degrees
  float left = 0;
  float right = 0;
  float baseline = 0;
  float size = 0;
  fz_rect page_bounds;
  std::optional<Cell> cell;
  Text text;
  std::vector<LineCharacter> characters;  // one for each of `text`
};

// For each glyph, the one that it merely overprints to make it bold or shadowed; else its own index.
std::vector<int> find_overprinted(const Page& page);

// By angle, then from top to bottom and from left to right. Overprints are left out.
std::vector<Line> find_lines(const Page& page, int page_index);

}  // namespace velmora::pdf
