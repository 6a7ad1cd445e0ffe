// The text layer of a PDF as the paragraph-sized blocks [b0], [b1], … that the review model is shown.
#pragma once

#include <string_view>
#include <vector>

#include "base/text.h"

namespace velmora::review {

// In points from the top left of the page as shown.
struct Box {
  double x0 = 0;
  double y0 = 0;
  double x1 = 0;
  double y1 = 0;

  friend bool operator==(const Box&, const Box&) = default;
};

Box union_bbox(const Box& a, const Box& b);

struct PrintedCharacter {
  int page_index = 0;
  int line = 0;  // counted over the whole document
  Box box;

  friend bool operator==(const PrintedCharacter&, const PrintedCharacter&) = default;
};

struct PortablePage {
  Text block_ref;
  Text text;
  int page_index = 0;                        // of its first line, from 0
  Box bbox;                                  // around all its lines, whatever their pages
  std::vector<Box> char_bboxes;              // one for each stretch of a line in one font
  std::vector<PrintedCharacter> characters;  // one for each character of `text` that is no white space

  friend bool operator==(const PortablePage&, const PortablePage&) = default;
};
using PortablePages = std::vector<PortablePage>;

// In reading order, without page numbers and running headers. Throws InputError for a file that cannot be
// read or has no text, such as a scan. Keeps no state.
PortablePages extract_portable_pages(std::string_view pdf_bytes);

class PdfTextExtractor {
public:
  virtual ~PdfTextExtractor() = default;
  virtual PortablePages extract_blocks(std::string_view pdf_bytes) const = 0;
};

// Reads the text layer only, and so no scan.
class TextLayerExtractor final : public PdfTextExtractor {
public:
  PortablePages extract_blocks(std::string_view pdf_bytes) const override {
    return extract_portable_pages(pdf_bytes);
  }
};

std::vector<Text> block_texts(const PortablePages& blocks);

}  // namespace velmora::review
