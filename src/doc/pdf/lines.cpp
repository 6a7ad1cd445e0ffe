/*
 * Groups the glyphs of a page by the angle of their text, turns each group upright and builds
 * lines in three steps. Glyphs in drawing order form pieces; pieces are gathered into rows by
 * baseline; the pieces of a row are joined unless a wide gap or an upright rule parts them. For
 * angles that are multiples of 90 degrees, the rules also give a line its cell. Most distances
 * scale with the font size, and y grows downwards, so a smaller baseline stands higher.
 */
#include "doc/pdf/lines.h"

#include <cmath>
#include <map>
#include <numbers>
#include <numeric>
#include <span>

namespace velmora::pdf {
namespace {

// Distances, in font sizes.
constexpr float OVERPRINT_SHIFT = 0.12F;
constexpr float WORD_GAP = 0.17F;
constexpr float PIECE_GAP = 0.3F;
constexpr float PADDING_GAP = 0.8F;
constexpr float COLUMN_GAP = 2.3F;
constexpr float MAX_OVERLAP = 0.7F;  // compressed punctuation overlaps by half a size
constexpr float BASELINE_SHIFT = 0.4F;
constexpr float MAX_SIZE_RATIO = 1.8F;
// In points.
constexpr float WALL_CLEARANCE = 1.5F;

// A glyph on the turned page.
struct Placed {
  int glyph = 0;
  float left = 0;
  float right = 0;
  float baseline = 0;
  float size = 0;
  bool after_blank = false;
};

// Glyphs that are drawn one after the other and touch. Text that overlaps other text stays whole in them.
using Piece = std::vector<Placed>;

// From 0 to 359: an arc tangent of -90 degrees becomes 270.
int angle_of(const Glyph& glyph) {
  const float degrees = std::atan2(glyph.direction.y, glyph.direction.x) * 180 / std::numbers::pi_v<float>;
  return (static_cast<int>(std::lround(degrees)) + 360) % 360;
}

// The larger size sets the scale. With sizes 10 and 12, baselines may differ by less than 4.8, and
// the gap must lie between -8.4 and 3.6 for PIECE_GAP.
bool can_follow(const Placed& last, const Placed& next, float max_gap) {
  const auto [small, large] = std::minmax(last.size, next.size);
  const float gap = next.left - last.right;
  return large < MAX_SIZE_RATIO * small && std::abs(next.baseline - last.baseline) < BASELINE_SHIFT * large &&
         gap > -MAX_OVERLAP * large && gap < max_gap * large;
}

// The lines of one direction.
class LineFinder {
public:
  LineFinder(const Page& page, int page_index, int angle)
      : page_(page), blank_{page_index, angle}, turn_(fz_rotate(static_cast<float>(-angle))) {
    blank_.page_bounds = fz_transform_rect(page.bounds, turn_);
    // At other angles the upright box around a turned rule would cover far more than the rule
    // itself, so such text gets neither walls nor cells.
    if (angle % 90 != 0) return;
    for (const fz_rect& rule : page.rules) {
      const fz_rect turned = fz_transform_rect(rule, turn_);
      (turned.x1 - turned.x0 < turned.y1 - turned.y0 ? walls_ : floors_).push_back(turned);
    }
    // first_wall_after() does a binary search and needs this order.
    std::ranges::sort(walls_, {}, &fz_rect::x0);
  }

  void add(int index) {
    const Glyph& glyph = page_.glyphs[index];
    const fz_point start = fz_transform_point(glyph.start, turn_);
    const Placed placed{index,   start.x,    start.x + glyph.advance,
                        start.y, glyph.size, index > 0 && page_.glyphs[index - 1].is_blank()};
    // Only the latest piece is tried, so the order of drawing decides here and a text drawn over
    // another does not mix with it.
    if (pieces_.empty() || !can_follow(pieces_.back().back(), placed, PIECE_GAP) ||
        parted(pieces_.back().back(), placed)) {
      pieces_.emplace_back();
    }
    pieces_.back().push_back(placed);
  }

  void finish(std::vector<Line>& lines) {
    std::ranges::stable_sort(pieces_, {}, [](const Piece& piece) { return piece.front().baseline; });
    for (auto first = pieces_.begin(); first != pieces_.end();) {
      const Placed top = first->front();
      // Measured from the first piece of the row, not from the one before, so that a row cannot
      // drift: at size 10, baselines 100 and 103 share a row and 106 starts the next.
      const auto end = std::find_if(first + 1, pieces_.end(), [&](const Piece& piece) {
        return piece.front().baseline - top.baseline >
               BASELINE_SHIFT * std::min(top.size, piece.front().size);
      });
      add_row({first, end}, lines);
      first = end;
    }
  }

private:
  static bool reaches(const fz_rect& wall, const Placed& beside) {
    // A height within the letters: 96.5 for a baseline of 100 at size 10.
    const float middle = beside.baseline - 0.35F * beside.size;
    return wall.y0 <= middle && middle <= wall.y1;
  }

  auto first_wall_after(const Placed& glyph) const {
    return std::ranges::upper_bound(walls_, (glyph.left + glyph.right) / 2, {}, &fz_rect::x0);
  }

  bool parted(const Placed& last, const Placed& next) const {
    // The walls between the centres of the two glyphs. When `next` lies further left, std::min
    // makes the range empty instead of reversed.
    const auto end = first_wall_after(next);
    return std::any_of(std::min(first_wall_after(last), end), end,
                       [&](const fz_rect& wall) { return reaches(wall, last); });
  }

  std::optional<Cell> cell_around(const Piece& piece) const {
    const auto beside = [&](const fz_rect& wall) { return reaches(wall, piece.front()); };
    // Going backwards from the piece, the nearest wall at its height is found first.
    const auto left =
        std::find_if(std::make_reverse_iterator(first_wall_after(piece.front())), walls_.rend(), beside);
    const auto right = std::find_if(first_wall_after(piece.back()), walls_.end(), beside);
    const bool has_left = left != walls_.rend();
    const bool has_right = right != walls_.end();
    if (!has_left && !has_right) return std::nullopt;
    // Close to a wall, where no underline reaches.
    const fz_rect* const top =
        floor_above(piece.front(), has_left ? left->x1 + WALL_CLEARANCE : right->x0 - WALL_CLEARANCE);
    if (!top) return std::nullopt;
    // Many tables have no outer walls, and end where their floors do.
    const Cell cell{std::round(has_left ? left->x0 : top->x0), std::round(has_right ? right->x0 : top->x1),
                    std::round(top->y0)};
    // Where the end of a floor stands in for a missing wall, it may stop short of the text, which
    // is then outside the cell.
    if (cell.left > piece.front().right || cell.right < piece.back().left) return std::nullopt;
    return cell;
  }

  const fz_rect* floor_above(const Placed& glyph, float x) const {
    const fz_rect* nearest = nullptr;
    for (const fz_rect& floor : floors_) {
      // At size 10 a floor must be more than 4 above the baseline, which rules out underlines. Of
      // those left, the lowest is the nearest.
      const bool above = floor.y0 < glyph.baseline - 0.4F * glyph.size && floor.x0 <= x && x <= floor.x1;
      if (above && (!nearest || floor.y0 > nearest->y0)) nearest = &floor;
    }
    return nearest;
  }

  void add_row(std::span<Piece> row, std::vector<Line>& lines) const {
    std::ranges::stable_sort(row, {}, [](const Piece& piece) { return piece.front().left; });
    std::vector<Piece> joined;
    for (const Piece& piece : row) {
      // A piece joins the first line that it can follow, so texts that overlap on one row can grow
      // into separate lines.
      const auto host = std::ranges::find_if(joined, [&](const Piece& other) {
        return can_follow(other.back(), piece.front(), COLUMN_GAP) && !parted(other.back(), piece.front());
      });
      Piece& target = host == joined.end() ? joined.emplace_back() : *host;
      target.insert(target.end(), piece.begin(), piece.end());
    }
    for (std::size_t i = 0; i < joined.size(); ++i) {
      // `joined` is in order of left edges, so the next entry bounds the free space of this one.
      const float limit = i + 1 < joined.size() ? joined[i + 1].front().left : blank_.page_bounds.x1;
      lines.push_back(make_line(joined[i], limit));
    }
  }

  bool blank_between(const Placed& last, const Placed& next) const {
    const float gap = (next.left - last.right) / next.size;
    const auto is_narrow = [&](const Placed& placed) {
      return page_.glyphs[placed.glyph].text.front() < 0x2E80;
    };
    // At size 10 a gap above 0.85 is enough after a drawn blank. Without one it takes more than
    // 1.7 between two characters below U+2E80, where the East Asian blocks begin, and more than 8
    // otherwise.
    if (next.after_blank) return gap > WORD_GAP / 2;
    return gap > (is_narrow(last) && is_narrow(next) ? WORD_GAP : PADDING_GAP);
  }

  // `limit` is where the next thing on the row begins.
  Line make_line(const Piece& piece, float limit) const {
    Line line = blank_;
    line.left = piece.front().left;
    line.right = piece.back().right;
    line.baseline = piece.front().baseline;
    line.size = piece[piece.size() / 2].size;
    line.cell = cell_around(piece);
    // The room of the last glyph ends at the wall of the cell if that comes before the next text.
    if (line.cell) limit = std::min(limit, line.cell->right);
    for (std::size_t i = 0; i < piece.size(); ++i) {
      if (i > 0 && blank_between(piece[i - 1], piece[i])) {
        line.text += U' ';
        line.characters.emplace_back();
      }
      const float room = (i + 1 < piece.size() ? piece[i + 1].left : limit) - piece[i].right;
      line.text += page_.glyphs[piece[i].glyph].text;
      // A ligature gets an entry for each letter, all with the same glyph and room, which keeps
      // `characters` as long as `text`. At size 10, a free stretch of 8 leaves a room of 5.
      line.characters.resize(line.text.size(),
                             {piece[i].glyph, std::max(room - PIECE_GAP * line.size, 0.0F)});
    }
    return line;
  }

  const Page& page_;
  Line blank_;
  fz_matrix turn_;
  std::vector<fz_rect> walls_;
  std::vector<fz_rect> floors_;
  std::vector<Piece> pieces_;
};

}  // namespace

std::vector<int> find_overprinted(const Page& page) {
  const std::vector<Glyph>& glyphs = page.glyphs;
  std::vector<int> originals(glyphs.size());
  std::iota(originals.begin(), originals.end(), 0);
  std::multimap<std::pair<char32_t, float>, int> seen;
  for (int index = 0; index < std::ssize(glyphs); ++index) {
    const Glyph& glyph = glyphs[index];
    if (glyph.is_blank()) continue;
    const char32_t c = glyph.text.front();
    // The third of the advance keeps narrow doubles such as "ll" apart, as the second letter
    // starts a full advance later. Size 10 with an advance of 2.4 gives 0.8 and not 1.2.
    const float shift = std::min(OVERPRINT_SHIFT * glyph.size, glyph.advance / 3);
    // Keys are ordered by character and then by x, so this range holds the same character within
    // `shift`; y and size have to be compared one by one.
    const auto end = seen.upper_bound({c, glyph.start.x + shift});
    const auto twin = std::find_if(seen.lower_bound({c, glyph.start.x - shift}), end, [&](const auto& entry) {
      const Glyph& other = glyphs[entry.second];
      return std::abs(other.start.y - glyph.start.y) < shift && std::abs(other.size - glyph.size) < shift;
    });
    // Overprints never enter `seen`, so each index in the result belongs to a glyph that is its
    // own original.
    if (twin == end)
      seen.emplace(std::pair(c, glyph.start.x), index);
    else
      originals[index] = twin->second;
  }
  return originals;
}

std::vector<Line> find_lines(const Page& page, int page_index) {
  const std::vector<int> originals = find_overprinted(page);
  std::map<int, LineFinder> finders;
  for (int index = 0; index < std::ssize(page.glyphs); ++index) {
    if (originals[index] != index || page.glyphs[index].is_blank()) continue;
    const int angle = angle_of(page.glyphs[index]);
    // Glyphs arrive in drawing order, which add() relies on; the map later yields the angles in
    // rising order.
    finders.try_emplace(angle, page, page_index, angle).first->second.add(index);
  }
  std::vector<Line> lines;
  for (auto& [angle, finder] : finders) finder.finish(lines);
  return lines;
}

}  // namespace velmora::pdf
