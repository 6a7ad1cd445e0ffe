// Small PDFs for tests:
//
//   PdfBuilder().page(pdf_text(72, 700, "甲方：张三")).bytes()
//
// Pages are 600 by 800 points. /C is a Chinese font, in which an ideograph is as wide as the size and a Latin
// character half of that; /V is the same in vertical writing, and /L is Helvetica.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora::test {

// A string operand for /C and /V, and a text string for a dictionary.
std::string pdf_codes(std::string_view text);
std::string pdf_string(std::string_view text);

// A string operand for a font whose counted map begins with `text`: codes 1, 2, 3 and on.
std::string pdf_counted_codes(std::string_view text, int code_bytes = 2);

// A text object in /C at size 10.
std::string pdf_text(int x, int y, std::string_view text);

class PdfBuilder {
public:
  // These return the reference: "7 0 R".
  std::string object(std::string source);
  std::string stream(const std::string& entries, const std::string& bytes);

  // Further entries for the fonts and the resources that all pages and forms share, the catalog and the
  // trailer.
  PdfBuilder& fonts(const std::string& entries);
  PdfBuilder& resources(const std::string& entries);
  PdfBuilder& catalog(const std::string& entries);
  PdfBuilder& trailer(const std::string& entries);

  std::string form(const std::string& content, const std::string& entries = {});
  // A ToUnicode map by which the codes 1, 2, 3 and on, of `code_bytes` each, stand for the characters of
  // `map` (which are of the Basic Multilingual Plane).
  std::string counted_map(std::string_view map, int code_bytes = 2);
  // A Type 0 font that MuPDF cannot load, for it lacks its descendant or has one of no known kind. Its codes
  // 1, 2, 3 and on stand for the characters of `map`; with none nothing says what its glyphs are. Poppler
  // reads such a font a byte at a time, which comes to the same for fewer than 256 characters.
  std::string unloadable_font(std::string_view map, const std::string& descendant = "null");
  PdfBuilder& page(const std::string& content, const std::string& entries = {});

  std::string bytes() const;

private:
  std::vector<std::string> objects_;
  std::vector<std::string> pages_;
  std::string fonts_;
  std::string resources_;
  std::string catalog_;
  std::string trailer_;
};

// `passwords` reads "user-password=a,owner-password=b".
std::string encrypted_pdf(const std::string& bytes, const std::string& passwords);

// What poppler reads in a PDF, in the order of drawing and without white space.
std::string poppler_text(std::string_view bytes);

}  // namespace velmora::test
