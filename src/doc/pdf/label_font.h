// The font of the placeholders. A file's own fonts lack their characters, and a whole Chinese font is many
// megabytes, so the few outlines in use are embedded as Type 3 glyphs, which every viewer draws and extracts.
#pragma once

#include <string>
#include <vector>

#include "base/text.h"
#include "doc/pdf/document.h"

namespace velmora::pdf {

class LabelFont {
public:
  struct Encoded {
    pdf_obj* font = nullptr;
    std::string codes;
  };

  explicit LabelFont(Document& document);

  // At size 1.
  float width(TextView text) const;

  // The font object is complete only after embed().
  Encoded encode(TextView text);
  void embed();

private:
  // One font object, which has a byte for each character.
  struct Face {
    Owned<pdf_obj> object;
    Text characters;
  };

  std::string glyph_procedure(char32_t c) const;
  void embed(const Face& face);

  Document& document_;
  Owned<fz_font> outlines_;
  std::vector<Face> faces_;
};

}  // namespace velmora::pdf
