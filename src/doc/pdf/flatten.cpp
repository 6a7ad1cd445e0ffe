/*
 * Turns the positioned lines of a PDF into one running text and records where its characters came
 * from. flatten() finds the lines of the whole document first, because the test for headers and
 * page numbers looks at the pages before and after. Lines are then grouped into paragraphs and
 * sorted into rows, and a paragraph that runs over the end of a page takes in its continuation.
 * TextBuilder writes the rows last. Paragraphs point into PageLayout::lines, so those vectors must
 * not change once paragraphs exist.
 */
#include "doc/pdf/flatten.h"

#include <cmath>
#include <set>
#include <span>

#include "base/regex.h"
#include "doc/pdf/lines.h"

namespace velmora::pdf {
namespace {

// Distances, in font sizes.
constexpr float MAX_LINE_PITCH = 3.3F;
constexpr float WRAP_SLACK = 2.1F;  // a closing mark takes the character before it to the next line
constexpr float FIRST_LINE_INDENT = 2.2F;
constexpr float LETTER_WIDTH = 0.6F;
constexpr float MAX_STACKED_PITCH = 1.15F;  // the rows of a table are further apart
// In points.
constexpr float CELL_PADDING = 5.5F;
constexpr float BORDER_SHIFT = 2;
// Shares of the page.
constexpr float MARGIN_BAND = 0.14F;
constexpr float MIN_RIGHT_MARGIN = 0.75F;

constexpr int MIN_FLUSH_LINES = 3;
constexpr std::size_t MIN_COLUMN_CHARACTERS = 12;
constexpr std::size_t MAX_LINES_SEARCHED = 200;

// 法定代表人：
const Regex RE_FIELD_LABEL{UR"([^，。；,;\d]{1,14}[：:](?!//))"};
// 第三条 , （一）, 二、, 3.1 , 4、
const Regex RE_ITEM_NUMBER{
    UR"(第.{1,5}[条章节]\s|[（(]?[一二三四五六七八九十]{1,3}[、）)]|[（(]\d{1,2}[）)])"
    UR"(|\d{1,2}(?:、|[.．](?!\d)|(?:\.\d{1,2})+\s(?![万亿元%])))"};
// 第 3 页 共 9 页, - 3 -, Page 3 of 9
const Regex RE_PAGE_NUMBER{UR"((?i)(?:\d{1,4}(?!\d)|page|of|[第页共\s/,，\-–—]){1,20})"};
// 1,200.00 or 35%: no heading of a column.
const Regex RE_FIGURE{UR"(\d[,.]\d|\d%|\d{5})"};
const Regex RE_WORD{UR"([!-~]+)"};

// Refers to lines owned by a PageLayout, after joining also to those of later pages. It may stand
// empty between join_over_page_ends() and the end of flatten(), and first() and left() must not be
// called then.
struct Paragraph {
  std::vector<const Line*> lines;
  float row = 0;
  bool at_margin = false;  // a running header or footer

  const Line& first() const { return *lines.front(); }
  float left() const { return first().cell ? first().cell->left : first().left; }
};

struct PageLayout {
  std::vector<Line> lines;
  std::vector<Paragraph> paragraphs;
};

// Word processors draw vertical writing as upright characters, each under the last.
bool is_stacked(const Line& line, const Line& next) {
  return line.text.size() == 1 && next.text.size() == 1 && line.page == next.page && next.left < line.right &&
         line.left < next.right && std::abs(next.baseline - line.baseline) < MAX_STACKED_PITCH * line.size;
}

// Only the top and bottom 14% of a page are considered, about 118 points of a height of 842. There
// a line counts if it reads like a page number, or if a nearby page repeats it at about the same
// height.
bool is_furniture(const Line& line, std::span<const PageLayout> pages) {
  const float height = (line.baseline - line.page_bounds.y0) / (line.page_bounds.y1 - line.page_bounds.y0);
  if (line.cell || (height > MARGIN_BAND && height < 1 - MARGIN_BAND)) return false;
  // A lone 第 or 3 in vertical writing would otherwise pass for a page number.
  const auto is_neighbour = [&](const Line& other) { return &other != &line && is_stacked(line, other); };
  if (std::ranges::any_of(pages[line.page].lines, is_neighbour)) return false;
  if (RE_PAGE_NUMBER.matches(line.text)) return true;
  const auto wording = [](const Line& of) { return remove_chars(of.text, U"0123456789 "); };
  // Two pages away as well, since left and right pages may carry different headers. Digits and
  // blanks are dropped, so "Report 3" and "Report 4" agree.
  return std::ranges::any_of(std::array{-2, -1, 1, 2}, [&](int step) {
    const int other = line.page + step;
    return other >= 0 && other < std::ssize(pages) &&
           std::ranges::any_of(pages[other].lines, [&](const Line& twin) {
             return std::abs(twin.baseline - line.baseline) < line.size / 2 && wording(twin) == wording(line);
           });
  });
}

// In a narrow column with a ragged edge, only the wording shows that a line goes on.
bool breaks_off_sentence(const Line& line, const Line& next) {
  return contains(line.text, U"，") && is_alnum(line.text.back()) && next.left < line.left + line.size / 2 &&
         next.right < line.right + WRAP_SLACK * line.size;
}

// Whether `line` ended only because the beginning of `next` did not fit.
bool wraps_into(const Line& line, const Line& next, std::span<const Line> page_lines) {
  if (line.angle != next.angle || std::abs(line.size - next.size) > 0.2F * line.size) return false;
  if (is_stacked(line, next)) return true;
  if (is_one_of(line.text.back(), U"。；！？") || RE_ITEM_NUMBER.matches_start(next.text)) return false;
  // If `next` is just "2024", 4 × 0.6 + 2.1 gives 4.5 font sizes: at 10 points, a line that ends
  // less than 45 points short of the limit counts as full.
  const float word = LETTER_WIDTH * static_cast<float>(RE_WORD.match(next.text).text().size());
  const auto fills = [&](float limit) { return limit - line.right < (WRAP_SLACK + word) * line.size; };

  float margin = line.right;
  int flush = 0;
  for (const Line& other : page_lines) {
    if (&other == &line || other.angle != line.angle || other.text.size() < MIN_COLUMN_CHARACTERS) continue;
    if (!other.cell) margin = std::max(margin, other.right);
    // A column shows in lines that begin and end alike. One that is far away may do so by chance.
    if (std::abs(other.right - line.right) < line.size / 2 &&
        std::abs(other.left - line.left) < FIRST_LINE_INDENT * line.size) {
      // One line close by settles it at once; of distant ones, three are needed.
      flush += std::abs(other.baseline - line.baseline) < MAX_LINE_PITCH * line.size ? MIN_FLUSH_LINES : 1;
    }
  }
  const fz_rect& page = line.page_bounds;
  // `margin` begins at the line's own end, so without longer lines on the page the gap is zero.
  // The demand that the margin lie beyond three quarters of the page width keeps short lines from
  // counting as full then.
  const bool at_margin = margin - page.x0 > MIN_RIGHT_MARGIN * (page.x1 - page.x0) && fills(margin);
  // A label begins a new field, unless a full line without a label of its own runs into it, as
  // prose with a colon may do.
  if (RE_FIELD_LABEL.matches_start(next.text) && (!at_margin || RE_FIELD_LABEL.matches_start(line.text))) {
    return false;
  }
  // Comes before the minimum length below, since a narrow cell wraps after a few characters.
  if (line.cell && fills(line.cell->right - CELL_PADDING)) return true;
  return line.text.size() >= MIN_COLUMN_CHARACTERS &&
         (at_margin || flush >= MIN_FLUSH_LINES || breaks_off_sentence(line, next));
}

// The nearest line that stands under lines[index].
std::optional<std::size_t> line_below(std::span<const Line> lines, std::size_t index) {
  const Line& line = lines[index];
  for (std::size_t i = index + 1; i < std::min(lines.size(), index + MAX_LINES_SEARCHED); ++i) {
    const Line& next = lines[i];
    const float drop = (next.baseline - line.baseline) / line.size;
    // Ending the search here relies on lines that come grouped by angle and from top to bottom.
    if (next.angle != line.angle || drop > MAX_LINE_PITCH) break;
    const bool watermark = next.size > 2 * line.size;
    // A paragraph's second line may lie wholly to the left of a short, indented first line. With
    // left 100 and size 10, a line that ends beyond 78 still counts as below; in another cell it
    // must end beyond 100.
    const float indent = next.cell == line.cell ? FIRST_LINE_INDENT * line.size : 0;
    if (drop > 0.6F && !watermark && next.left < line.right && line.left - indent < next.right) return i;
  }
  return std::nullopt;
}

// Into rows from top to bottom, each from left to right.
void sort_into_rows(std::vector<Paragraph>& paragraphs) {
  for (Paragraph& paragraph : paragraphs) {
    paragraph.row = paragraph.first().cell ? paragraph.first().cell->top : paragraph.first().baseline;
  }
  std::ranges::stable_sort(paragraphs, {},
                           [](const Paragraph& p) { return std::pair(p.first().angle, p.row); });
  for (std::size_t i = 1; i < paragraphs.size(); ++i) {
    const Line& line = paragraphs[i].first();
    const float shift = line.cell ? BORDER_SHIFT : 0.4F * line.size;
    // Compares with the row as already adjusted, so that rows do not creep: baselines 100, 103 and
    // 106 at size 10 give 100, 100 and 106, as 6 exceeds the shift of 4.
    if (std::abs(paragraphs[i].row - paragraphs[i - 1].row) <= shift)
      paragraphs[i].row = paragraphs[i - 1].row;
  }
  std::ranges::stable_sort(paragraphs, {}, [](const Paragraph& p) {
    // The baseline comes last to order the paragraphs of one cell, which share row and left edge.
    return std::tuple(p.first().angle, p.row, p.left(), p.first().baseline);
  });
}

std::vector<Paragraph> find_paragraphs(std::span<const Line> lines, std::span<const PageLayout> pages) {
  std::vector<Paragraph> paragraphs;
  std::vector<bool> taken(lines.size());
  for (std::size_t first = 0; first < lines.size(); ++first) {
    if (taken[first]) continue;
    Paragraph paragraph{{&lines[first]}, 0, is_furniture(lines[first], pages)};
    // Goes down line by line until one does not belong. Furniture stays a single line, and a line
    // that an earlier paragraph took is not shared.
    for (std::size_t last = first; !paragraph.at_margin;) {
      const auto next = line_below(lines, last);
      if (!next || taken[*next] || lines[*next].cell != lines[last].cell ||
          is_furniture(lines[*next], pages) || !wraps_into(lines[last], lines[*next], lines)) {
        break;
      }
      taken[last = *next] = true;
      paragraph.lines.push_back(&lines[last]);
    }
    paragraphs.push_back(std::move(paragraph));
  }
  sort_into_rows(paragraphs);
  return paragraphs;
}

// The upright paragraphs of a page, less its furniture.
std::vector<Paragraph*> body_of(PageLayout& page) {
  std::vector<Paragraph*> body;
  for (Paragraph& paragraph : page.paragraphs) {
    if (!paragraph.at_margin && paragraph.first().angle == 0) body.push_back(&paragraph);
  }
  return body;
}

// A paragraph that goes on from the page before gives its lines to its beginning, and is left empty.
void join_over_page_ends(std::vector<PageLayout>& pages) {
  Paragraph* open = nullptr;
  for (PageLayout& page : pages) {
    std::vector<Paragraph*> body = body_of(page);
    if (open && !body.empty()) {
      const Line& last = *open->lines.back();
      Paragraph& rest = *body.front();
      if (!last.cell && !rest.first().cell && wraps_into(last, rest.first(), pages[last.page].lines)) {
        open->lines.insert(open->lines.end(), rest.lines.begin(), rest.lines.end());
        // Erasing the paragraph here would move its neighbours, to which `body` points; flatten()
        // does it afterwards.
        rest.lines.clear();
        // If the page has no other paragraph, `open` stays the same and can go on to a third page.
        body.front() = open;
      }
    }
    open = body.empty() ? nullptr : body.back();
  }
}

// Latin text wraps at a blank, unless one long word or number had to be broken to fit its cell.
bool wrapped_at_blank(const Line& line, const Line& next) {
  const char32_t last = line.text.back();
  if (last > 0x7F || next.text.front() > 0x7F || is_one_of(last, U"-/@_") || is_stacked(line, next))
    return false;
  // At size 10, a word that leaves less than 17 points of its cell free, 2 × 5.5 + 6, and has a
  // shorter line after it was broken, so no blank is put in.
  const bool broken = line.cell && RE_WORD.matches(line.text) && next.text.size() < line.text.size() &&
                      line.cell->right - line.cell->left - (line.right - line.left) <
                          2 * CELL_PADDING + LETTER_WIDTH * line.size;
  return !broken;
}

// Keeps text and spots equally long: what is appended to one needs its entry in the other. Pages
// must be added in order, since the line count and the state of an open table carry over.
class TextBuilder {
public:
  void add_page(std::span<const Paragraph> paragraphs) {
    for (auto first = paragraphs.begin(); first != paragraphs.end();) {
      const auto end = std::find_if(first, paragraphs.end(), [&](const Paragraph& paragraph) {
        // An exact comparison works because sort_into_rows() gave the paragraphs of a row the same
        // value.
        return paragraph.row != first->row || paragraph.first().angle != first->first().angle;
      });
      add_row({first, end});
      first = end;
    }
  }

  FlatContent take() { return std::move(result_); }

private:
  void add_white_space(char32_t c) {
    result_.flat.text += c;
    result_.spots.emplace_back();
  }

  void add_row(std::span<const Paragraph> row) {
    std::set<float> columns;
    bool has_figure = false;
    for (const Paragraph& paragraph : row) {
      if (paragraph.first().cell) columns.insert(paragraph.left());
      has_figure |= RE_FIGURE.found_in(paragraph.first().text);
    }
    // A single cell is a frame or a text box.
    const bool is_table = columns.size() > 1;
    for (std::size_t i = 0; i < row.size(); ++i) {
      const Range range = add_paragraph(row[i]);
      // The flag is true in the first row of a table, unless a paragraph of that row begins with a
      // line that holds a figure.
      if (is_table && row[i].first().cell) result_.flat.cells.push_back({range, !in_table_ && !has_figure});
      // Paragraphs in one cell have the same left edge but different baselines, so a line break
      // parts them and not a tab.
      const bool beside =
          i + 1 < row.size() &&
          (row[i + 1].left() != row[i].left() ||
           std::abs(row[i + 1].first().baseline - row[i].first().baseline) < row[i].first().size / 2);
      add_white_space(beside ? U'\t' : U'\n');
    }
    // Headers and footers leave the state alone, so a table goes on over the end of a page. A row
    // with a single cell keeps it too; one without cells ends it.
    if (!row.front().at_margin) in_table_ = is_table || (in_table_ && !columns.empty());
  }

  Range add_paragraph(const Paragraph& paragraph) {
    Text& text = result_.flat.text;
    const Offset start = length(text);
    const Line* previous = nullptr;
    for (const Line* line : paragraph.lines) {
      if (previous && wrapped_at_blank(*previous, *line)) add_white_space(U' ');
      text += line->text;
      for (const LineCharacter& character : line->characters) {
        result_.spots.push_back({line->page, character.glyph, line_count_, character.room});
      }
      ++line_count_;
      previous = line;
    }
    return {start, length(text)};
  }

  FlatContent result_;
  int line_count_ = 0;
  bool in_table_ = false;
};

}  // namespace

FlatContent flatten(const Content& content) {
  std::vector<PageLayout> pages;
  for (const Page& page : content.pages) pages.push_back({find_lines(page, static_cast<int>(pages.size()))});
  for (PageLayout& page : pages) page.paragraphs = find_paragraphs(page.lines, pages);
  join_over_page_ends(pages);
  TextBuilder builder;
  for (PageLayout& page : pages) {
    // add_page() reads the first line of each paragraph, so the emptied ones must go before.
    std::erase_if(page.paragraphs, [](const Paragraph& paragraph) { return paragraph.lines.empty(); });
    builder.add_page(page.paragraphs);
  }
  return builder.take();
}

}  // namespace velmora::pdf
