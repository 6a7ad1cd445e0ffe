// What the pages of a PDF draw, with each glyph tied to the bytes that draw it. MuPDF's structured text does
// not keep that tie, and without it a glyph can be removed only by area, together with whatever crosses it.
// Geometry is in points from the top left of the page as shown.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "base/progress.h"
#include "base/text.h"
#include "doc/pdf/document.h"

namespace velmora::pdf {

constexpr char32_t UNREADABLE = U'\uFFFD';

struct TextState {
  pdf_obj* font = nullptr;
  float size = 0;
  float char_space = 0;
  float word_space = 0;
  float scale = 1;
  float leading = 0;
  float rise = 0;
  int render = 0;
  bool vertical = false;
};

// The bytes of one glyph. The pen is the distance from the start of the line, in text space.
struct Code {
  std::string bytes;
  float pen_before = 0;
  float pen_after = 0;
};

// One operator that shows text.
struct Show {
  Range source;
  Range codes;
  std::string preamble;  // what the operator does besides, written as operators
  TextState state;
  fz_matrix line;
  float pen_before = 0;
  float pen_after = 0;
};

// Marked content that carries a text of its own, such as ActualText.
struct Mark {
  Range source;
  Range codes;
  std::string bare;       // the operator without that text
  bool was_read = false;  // the text became that of the glyphs, and there is no other
};

// The content of a page, or a form, pattern or appearance. Drawn many times, it is still one Stream.
struct Stream {
  pdf_obj* object = nullptr;  // for a page, its dictionary
  bool is_page = false;
  std::set<pdf_obj*> resources;  // several when it borrows those of the pages that draw it
  std::string bytes;
  std::vector<Code> codes;
  std::vector<Show> shows;
  std::vector<Mark> marks;
  int unclosed_saves = 0;
};

struct CodeRef {
  int stream = 0;
  int code = 0;

  friend auto operator<=>(CodeRef, CodeRef) = default;
};

struct Glyph {
  Text text;  // never empty
  CodeRef source;
  fz_point origin;     // as the renderer has it
  fz_point start;      // on the baseline; the same, except in vertical writing
  fz_point direction;  // of length 1
  float advance = 0;
  float size = 0;
  fz_matrix to_page;  // from the user space in which it is shown
  bool invisible = false;

  bool is_blank() const { return trim(text).empty(); }
};

struct Picture {
  pdf_obj* image = nullptr;  // null for an inline image
  fz_matrix to_page;         // from the unit square
  int glyphs_before = 0;
};

struct Page {
  fz_rect bounds;
  fz_matrix to_page;
  int stream = 0;
  std::vector<Glyph> glyphs;  // in the order of drawing, hidden layers and annotations included
  std::size_t glyphs_before_annotations = 0;
  std::vector<fz_rect> rules;
  std::vector<Picture> pictures;
  int curves = 0;
  bool has_tiled_text = false;
};

// It refers into its document.
struct Content {
  std::vector<Stream> streams;
  std::vector<Page> pages;
};

// Throws InputError when a stream is damaged or over a limit.
Content read_content(const Document& document, const Progress& progress = {});

}  // namespace velmora::pdf
