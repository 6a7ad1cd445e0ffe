/*
 * Checks how drawn PDF text is flattened into the plain text that detection reads. Small documents
 * are built in memory, their content is read and flattened, and the result is compared as UTF-8.
 * In the expected strings a line feed ends a paragraph or table row, and a tab parts texts that
 * stand side by side. The second test also checks the ranges and header flags of table cells.
 */
#include "doc/pdf/flatten.h"

#include <gtest/gtest.h>

#include "support/pdf_builder.h"

namespace velmora::pdf {
namespace {

using test::pdf_codes;
using test::pdf_text;

FlatText flat_text(const std::vector<std::string>& pages) {
  test::PdfBuilder builder;
  for (const std::string& page : pages) builder.page(page);
  const std::string bytes = builder.bytes();
  const Document document(bytes);
  return flatten(read_content(document)).flat;
}

// Each ends at the right margin when it begins at 380.
const std::string FULL_LINE = "本合同由下列双方签订即杭州青禾";
const std::string FULL_LATIN_LINE = "This agreement is made by John";

TEST(PdfFlatten, GivesDetectionWholeParagraphs) {
  // Coordinates decide the outcome, not drawing order. In the digits case 2024 fills 72 to 92, 年
  // follows to 102, 5 to 107 and then 月, which gives 2024年5月. Text repeated at an offset of 0.3
  // counts once, while different text at an offset of 1 is kept beside the first.
  const struct {
    const char* name;
    std::vector<std::string> pages;
    std::string expected;
  } cases[] = {
      {"wrapped", {pdf_text(380, 700, FULL_LINE) + pdf_text(380, 685, "公司。")}, FULL_LINE + "公司。\n"},
      {"wrapped at a blank",
       {pdf_text(380, 700, FULL_LATIN_LINE) + pdf_text(380, 685, "Smith.")},
       FULL_LATIN_LINE + " Smith.\n"},
      {"ragged column",
       {pdf_text(72, 700, "如有问题，请联系本项目的王") + pdf_text(72, 685, "建国。")},
       "如有问题，请联系本项目的王建国。\n"},
      {"stacked, also in the margin",
       {pdf_text(72, 700, "王") + pdf_text(72, 690, "1") + pdf_text(72, 680, "3") + pdf_text(72, 665, "4")},
       "王13\n4\n"},
      {"next item",
       {pdf_text(380, 700, FULL_LINE) + pdf_text(380, 685, "2、付款")},
       FULL_LINE + "\n2、付款\n"},
      {"short lines of one length",
       {pdf_text(72, 700, "甲方：杭州青禾智能科技有限公司") +
        pdf_text(72, 685, "乙方：苏州澜桥精密机械有限公司")},
       "甲方：杭州青禾智能科技有限公司\n乙方：苏州澜桥精密机械有限公司\n"},
      {"over a page end",
       {pdf_text(72, 770, "密件") + pdf_text(380, 130, FULL_LINE) + pdf_text(380, 110, "- 1 -"),
        pdf_text(72, 770, "密件") + pdf_text(380, 680, "公司。")},
       "密件\n" + FULL_LINE + "公司。\n- 1 -\n密件\n"},
      {"digits drawn after their line",
       {pdf_text(92, 700, "年") + pdf_text(107, 700, "月") + pdf_text(72, 700, "2024") +
        pdf_text(102, 700, "5")},
       "2024年5月\n"},
      {"side by side", {pdf_text(300, 700, "乙方") + pdf_text(72, 700, "甲方")}, "甲方\t乙方\n"},
      {"overprinted for bold",
       {pdf_text(72, 700, "张三") + "1 0 0 1 .3 0 cm " + pdf_text(72, 700, "张三")},
       "张三\n"},
      {"other text on top",
       {pdf_text(72, 700, "欧阳建国") + pdf_text(73, 700, "司马文博")},
       "欧阳建国\t司马文博\n"},
      {"vertical", {"BT/V 10 Tf 72 700 Td" + pdf_codes("甲方张三") + "Tj ET"}, "甲方张三\n"},
      {"ActualText",
       {"/Span<</ActualText" + test::pdf_string("王") + ">>BDC " + pdf_text(72, 700, "口") + "EMC"},
       "王\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(to_utf8(flat_text(c.pages).text), c.expected) << c.name;
}

TEST(PdfFlatten, ReadsRuledTablesByCell) {
  // The first cell of the second row wraps over baselines 685 and 672, and its neighbour sits
  // between them at 679. Sorting by baseline alone would put 12 inside the name.
  const std::string cells = pdf_text(75, 705, "名称") + pdf_text(135, 705, "2024") +
                            pdf_text(75, 685, "杭州青禾智") + pdf_text(135, 679, "12") +
                            pdf_text(75, 672, "能公司");
  // Strokes three horizontal rules and the one wall between the columns, leaving the left and
  // right sides open.
  const std::string inner =
      "70 720 m 190 720 l 70 700 m 190 700 l 70 665 m 190 665 l 130 665 m 130 720 l S\n";
  // Draws the outer walls as thin filled rectangles, then omits them; both must give the same
  // cells.
  for (const std::string outer_walls : {"70 665 .5 55 re 190 665 .5 55 re f\n", ""}) {
    const FlatText flat = flat_text({inner + outer_walls + cells});
    // Marks a header cell with an exclamation mark and another cell with a semicolon, so one
    // string shows order, extent and kind.
    std::string found;
    for (const TableCell& cell : flat.cells)
      found += to_utf8(slice(flat.text, cell)) + (cell.header ? "!" : ";");
    EXPECT_EQ(to_utf8(flat.text), "名称\t2024\n杭州青禾智能公司\t12\n");
    EXPECT_EQ(found, "名称!2024!杭州青禾智能公司;12;");
  }
}

}  // namespace
}  // namespace velmora::pdf
