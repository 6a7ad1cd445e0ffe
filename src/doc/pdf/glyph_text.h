#pragma once

#include "base/text.h"
#include "doc/pdf/document.h"

namespace velmora::pdf {

// What a font says that one of its glyphs means: U+FFFD when it does not say, never nothing. Ligatures and
// the radicals that some producers name for ideographs (⼈ for 人) become ordinary characters.
Text glyph_text(const pdf_font_desc& font, int cid);

// The same for one character that MuPDF has read.
Text ordinary_form(char32_t c);

// The value of a text string; empty for any other object.
Text string_text(const Document& document, pdf_obj* string);

}  // namespace velmora::pdf
