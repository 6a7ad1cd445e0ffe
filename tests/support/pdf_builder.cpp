#include "support/pdf_builder.h"

#include <gtest/gtest.h>

#include "base/process.h"
#include "base/qt_text.h"
#include "doc/pdf/document.h"

namespace velmora::test {
namespace {

// The catalog, the page tree and the resources come first.
constexpr int FIXED_OBJECTS = 3;

std::string chinese_font(const std::string& encoding) {
  return "<</Type/Font/Subtype/Type0/BaseFont/STSong-Light/Encoding/" + encoding +
         "/DescendantFonts[<</Type/Font/Subtype/CIDFontType0/BaseFont/STSong-Light/W[1 95 500]"
         "/CIDSystemInfo<</Registry(Adobe)/Ordering(GB1)/Supplement 4>>"
         "/FontDescriptor<</Type/FontDescriptor/FontName/STSong-Light/Flags 6>>>>]>>";
}

}  // namespace

std::string pdf_codes(std::string_view text) {
  QString codes;
  for (const QChar unit : QString::fromUtf8(text)) codes += QString::asprintf("%04x", unit.unicode());
  return '<' + codes.toStdString() + '>';
}

std::string pdf_counted_codes(std::string_view text, int code_bytes) {
  std::string codes;
  for (int i = 1; i <= QString::fromUtf8(text).size(); ++i)
    codes += QString::asprintf("%0*x", 2 * code_bytes, i).toStdString();
  return '<' + codes + '>';
}

std::string pdf_string(std::string_view text) {
  return pdf_codes(text).insert(1, "feff");
}

std::string pdf_text(int x, int y, std::string_view text) {
  return "BT/C 10 Tf " + std::to_string(x) + ' ' + std::to_string(y) + " Td" + pdf_codes(text) + "Tj ET\n";
}

std::string PdfBuilder::object(std::string source) {
  objects_.push_back(std::move(source));
  return std::to_string(FIXED_OBJECTS + objects_.size()) + " 0 R";
}

std::string PdfBuilder::stream(const std::string& entries, const std::string& bytes) {
  return object("<<" + entries + "/Length " + std::to_string(bytes.size()) + ">>stream\n" + bytes +
                "\nendstream");
}

PdfBuilder& PdfBuilder::fonts(const std::string& entries) {
  fonts_ += entries;
  return *this;
}

PdfBuilder& PdfBuilder::resources(const std::string& entries) {
  resources_ += entries;
  return *this;
}

PdfBuilder& PdfBuilder::catalog(const std::string& entries) {
  catalog_ += entries;
  return *this;
}

PdfBuilder& PdfBuilder::trailer(const std::string& entries) {
  trailer_ += entries;
  return *this;
}

std::string PdfBuilder::form(const std::string& content, const std::string& entries) {
  return stream("/Subtype/Form/BBox[0 0 600 800]/Resources 3 0 R" + entries, content);
}

std::string PdfBuilder::counted_map(std::string_view map, int code_bytes) {
  const std::string codes = pdf_counted_codes(map, code_bytes);
  const std::string characters = pdf_codes(map);
  const std::size_t digits = 2 * code_bytes;
  std::string cmap =
      "/CIDInit/ProcSet findresource begin 12 dict begin begincmap/CMapName/Counted def"
      " 1 begincodespacerange<" +
      std::string(digits, '0') + "><" + std::string(digits, 'F') + ">endcodespacerange " +
      std::to_string(codes.size() / digits) + " beginbfchar\n";
  for (std::size_t code = 1, character = 1; code + 1 < codes.size(); code += digits, character += 4) {
    cmap += '<' + codes.substr(code, digits) + "><" + characters.substr(character, 4) + ">\n";
  }
  return stream("", cmap + "endbfchar endcmap CMapName currentdict/CMap defineresource pop end end");
}

std::string PdfBuilder::unloadable_font(std::string_view map, const std::string& descendant) {
  return "<</Type/Font/Subtype/Type0/BaseFont/Missing/Encoding/Identity-H/DescendantFonts[" + descendant +
         ']' + (map.empty() ? "" : "/ToUnicode " + counted_map(map)) + ">>";
}

PdfBuilder& PdfBuilder::page(const std::string& content, const std::string& entries) {
  pages_.push_back(object("<</Type/Page/Parent 2 0 R/Contents " + stream("", content) + entries + ">>"));
  return *this;
}

std::string PdfBuilder::bytes() const {
  std::string kids;
  for (const std::string& page : pages_) kids += page + ' ';
  std::vector<std::string> objects{
      "<</Type/Catalog/Pages 2 0 R" + catalog_ + ">>",
      "<</Type/Pages/MediaBox[0 0 600 800]/Resources 3 0 R/Kids[" + kids + "]/Count " +
          std::to_string(pages_.size()) + ">>",
      "<</Font<</C" + chinese_font("UniGB-UCS2-H") + "/V" + chinese_font("UniGB-UCS2-V") +
          "/L<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>" + fonts_ + ">>" + resources_ + ">>"};
  objects.insert(objects.end(), objects_.begin(), objects_.end());

  std::string file = "%PDF-1.7\n";
  const std::string size = std::to_string(objects.size() + 1);
  std::string table = "xref\n0 " + size + "\n0000000000 65535 f \n";
  int number = 0;
  for (const std::string& source : objects) {
    table += QString::asprintf("%010zu 00000 n \n", file.size()).toStdString();
    file += std::to_string(++number) + " 0 obj\n" + source + "\nendobj\n";
  }
  return file + table + "trailer<</Root 1 0 R/Size " + size + trailer_ + ">>\nstartxref\n" +
         std::to_string(file.size()) + "\n%%EOF\n";
}

std::string encrypted_pdf(const std::string& bytes, const std::string& passwords) {
  const pdf::Document document(bytes);
  const TemporaryFolder folder;
  const std::string file = path_to_utf8(folder.path() / "locked.pdf");
  pdf_write_options options;
  document.call(pdf_parse_write_options, &options, ("encrypt=aes-128," + passwords).c_str());
  document.call(pdf_save_document, document.get(), file.c_str(), &options);
  return read_file(file);
}

std::string poppler_text(std::string_view bytes) {
  const ProcessResult result = run_program({"pdftotext", {"-raw", "-", "-"}, std::string(bytes)});
  EXPECT_TRUE(result.succeeded());
  EXPECT_EQ(result.error_output, "");
  return to_utf8(compact(from_utf8(result.output)));
}

}  // namespace velmora::test
