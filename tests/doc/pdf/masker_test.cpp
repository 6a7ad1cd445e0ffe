/*
 * Checks the masking of whole PDF files, from the drawn glyphs to whatever else in the file may
 * repeat the original text. Documents are built in memory and masked with a fixed set of
 * replacements, and the output is then examined in three ways: as text that poppler extracts, as
 * pixels that poppler draws, and as the decoded objects and streams. The last matters because text
 * can be invisible on the page and still be in the file. Later tests cover warnings, refusals, the
 * verification of written pages and plain text extraction.
 */
#include "doc/pdf/masker.h"

#include <gmock/gmock.h>

#include "base/error.h"
#include "base/process.h"
#include "doc/pdf/plain_text.h"
#include "doc/pdf/verification.h"
#include "support/fake_masker.h"
#include "support/pdf_builder.h"

namespace velmora::pdf {
namespace {

using test::pdf_codes;
using test::pdf_string;
using test::pdf_text;
using test::PdfBuilder;
using test::poppler_text;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::ThrowsMessage;

// Masks with three fixed pairs of placeholder and original. Other names, such as Jones, are
// unknown to this masker, so a test that finds them gone has shown removal and not replacement.
MaskedDocument mask(const std::string& bytes) {
  return mask_pdf(bytes,
                  test::fake_masker({{U"[姓名1]", U"张三"}, {U"[姓名2]", U"Smith"}, {U"[金额1]", U"50000"}}));
}

// Every object and stream of the file, decoded, in lower case.
std::string everything_in(const std::string& bytes) {
  const Document document(bytes);
  std::string all;
  // Starts at 1 because object 0 heads the list of free objects in a PDF. Walking the table by
  // number also reaches objects that nothing refers to.
  for (int number = 1; number < document.call(pdf_xref_len, document.get()); ++number) {
    const auto object = document.make(pdf_drop_obj, pdf_new_indirect, document.get(), number, 0);
    std::vector<char> source(1 << 16);
    std::size_t size = 0;
    all += document.call(pdf_sprint_obj, source.data(), source.size(), &size,
                         document.call(pdf_resolve_indirect, object.get()), 1, 1);
    // Printing an object gives its dictionary alone, so the data of a stream has to be added
    // separately.
    if (document.call(pdf_is_stream, object.get())) all += document.read_stream(object.get());
  }
  return to_utf8(to_lower(from_utf8(all)));
}

void expect_no_original(const std::string& bytes) {
  // The needles are in lower case because the searched text is. The amount is sought with its
  // brackets, as a literal string, so that the same digits in another role do not count.
  for (const char* original : {"5f204e09", "smith", "(50000)"})
    EXPECT_THAT(everything_in(bytes), Not(HasSubstr(original)));
}

// The pixels of an area of the first page as poppler draws it, from the top left and a byte for each grey.
std::string pixels(const std::string& bytes, int x, int y, int width, int height) {
  // At 72 dots per inch a pixel is a point, so test coordinates carry over, except that rows count
  // down from the top: on a page 800 high, y = 700 lies at row 100. The closing dash makes
  // pdftoppm read the file from standard input.
  const std::string image =
      run_program({"pdftoppm",
                   {"-gray", "-r", "72", "-l", "1", "-x", std::to_string(x), "-y", std::to_string(y), "-W",
                    std::to_string(width), "-H", std::to_string(height), "-"},
                   bytes})
          .output;
  // The image starts with a header whose length varies, so the samples are taken from the end, one
  // byte for a pixel.
  return image.substr(image.size() - static_cast<std::size_t>(width) * height);
}

int ink(const std::string& greys) {
  // The unsigned parameter matters: where char is signed, white would arrive as -1 and count as
  // ink.
  return static_cast<int>(std::ranges::count_if(greys, [](unsigned char grey) { return grey < 160; }));
}

TEST(PdfMasker, ReplacesTheGlyphsAndNothingElse) {
  const std::string party = pdf_text(72, 700, "甲方张三签字");
  const std::string masked = "甲方[姓名1]签字";
  const std::string begin = "BT/C 10 Tf 12 TL 72 700 Td";
  // The cases vary how the same words reach the page. The kerned one splits the name between two
  // operators, 甲方张 and 三签字, so a search within single strings would miss it. In the quote case the
  // double quote operator takes word and character spacing before its string, and both quote
  // operators move to the next line first.
  const struct {
    const char* name;
    std::string content;
    std::string expected;
    std::string page_entries = {};
  } cases[] = {
      {"plain", party, masked},
      {"rotated page", party, masked, "/Rotate 90"},
      {"slanted", ".8 .6 -.6 .8 450 0 cm " + party, masked},
      {"kerned and split", begin + '[' + pdf_codes("甲方张") + "-20]TJ[30" + pdf_codes("三签字") + "]TJ ET",
       masked},
      {"spaced and scaled",
       begin + " 1 Tc 80 Tz 2 Ts" + pdf_codes("甲方张三") + "Tj" + pdf_codes("签字") + "Tj ET", masked},
      {"quote operators", "BT/L 10 Tf 12 TL 72 700 Td(Mr)Tj 2 1(A Smith and)\"(Smith too)'(End)' ET",
       "MrA[姓名2]and[姓名2]tooEnd"},
      {"vertical", "BT/V 10 Tf 72 700 Td" + pdf_codes("甲方张三签字") + "Tj ET", masked},
      {"overprinted", party + "1 0 0 1 .3 0 cm " + pdf_text(92, 700, "张三"), masked},
      {"under a watermark", party + "BT/C 60 Tf 70 690 Td" + pdf_codes("密") + "Tj ET", masked + "密"},
      {"wrapped", pdf_text(400, 700, "本合同由下列双方共同签订张") + pdf_text(400, 688, "三签字"),
       "本合同由下列双方共同签订[姓名1]签字"},
      {"ActualText", "/Span<</ActualText" + pdf_string("甲方是张三") + ">>BDC " + party + "EMC", masked},
      {"inline image", "q BI/W 6/H 1/BPC 8/CS/G ID (( EI \nEI Q " + party, masked},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string output = mask(PdfBuilder().page(c.content, c.page_entries).bytes()).bytes;
    // Two independent readers must agree on the result. The expected strings hold no blanks, hence
    // the compacting of the second reading.
    EXPECT_EQ(poppler_text(output), c.expected);
    EXPECT_EQ(to_utf8(compact(plain_text(output))), c.expected);
    expect_no_original(output);
  }
}

TEST(PdfMasker, ReadsAFontThatMuPdfCannotLoadThroughItsMap) {
  const std::string line = "BT/C 10 Tf 72 700 Td" + pdf_codes("甲方") + "Tj/U 10 Tf" +
                           test::pdf_counted_codes("张三乙") + "Tj/C 10 Tf" + pdf_codes("签字") + "Tj ET";
  const std::string unknown_kind = "<</Type/Font/Subtype/CIDFontType9/BaseFont/Missing>>";
  // Tries a descendant font that is absent and one of a kind that does not exist.
  for (const std::string& descendant : {std::string("null"), unknown_kind}) {
    SCOPED_TRACE(descendant);
    PdfBuilder builder;
    const std::string font = builder.unloadable_font("张三乙", descendant);
    const std::string source = builder.fonts("/U" + font).page(line).bytes();
    // Proves first that the source is readable through the map, so that a later mismatch is due to
    // the masking.
    EXPECT_EQ(poppler_text(source), "甲方张三乙签字");
    const std::string output = mask(source).bytes;
    EXPECT_EQ(poppler_text(output), "甲方[姓名1]乙签字");
    expect_no_original(output);
  }

  // Nothing tells what an unmapped one means, which matters only where it shows text.
  PdfBuilder builder;
  // Builds the font with an empty map. The first document selects it without showing anything and
  // is masked as usual; the builder then gains a second page that shows text in it, and the whole
  // file is refused.
  builder.fonts("/U" + builder.unloadable_font(""));
  const std::string selected = builder.page("BT/U 10 Tf ET " + pdf_text(72, 700, "张三")).bytes();
  EXPECT_EQ(poppler_text(mask(selected).bytes), "[姓名1]");
  EXPECT_THAT([&] { mask(builder.page(line).bytes()); }, ThrowsMessage<InputError>(HasSubstr("字体")));
}

TEST(PdfMasker, DrawsThePlaceholderInTheGapAndTheColourOfTheText) {
  // White text stands on a black box that spans y = 680 to 740, which is rows 60 to 120 of the
  // picture.
  const std::string source =
      PdfBuilder()
          .page("0 g 0 680 300 60 re f 1 g BT/L 30 Tf 20 700 Td(AA SmithAA)Tj/L 9 Tf( end)Tj ET")
          .bytes();
  const std::string output = mask(source).bytes;
  // The area has 72 * 40 = 2880 pixels, all dark if nothing were drawn there. Fewer than 2780 dark
  // ones mean that the placeholder is there and light like the text around it.
  EXPECT_LT(ink(pixels(output, 70, 70, 72, 40)), 72 * 40 - 100);
  EXPECT_NE(pixels(output, 70, 70, 72, 40), pixels(source, 70, 70, 72, 40));
  // Left and right of the gap the pixels must match exactly, which fails if the following text
  // moves or the background is repainted beyond the name.
  EXPECT_EQ(pixels(output, 0, 50, 66, 80), pixels(source, 0, 50, 66, 80));
  EXPECT_EQ(pixels(output, 147, 50, 200, 80), pixels(source, 147, 50, 200, 80));
  EXPECT_LT(output.size(), 10'000U);
}

TEST(PdfMasker, MasksFormsPatternsAndHiddenLayers) {
  PdfBuilder builder;
  const std::string layer = builder.object("<</Type/OCG/Name(draft)>>");
  const std::string header = builder.form(pdf_text(72, 760, "张三的合同"), "/Matrix[1 0 0 1 10 0]");
  const std::string tile =
      builder.form(pdf_text(0, 0, "张三"), "/PatternType 1/PaintType 1/TilingType 1/XStep 600/YStep 800");
  // The name sits in a form shared by two pages, in a form that no page draws, in a layer switched
  // off and in a pattern tile. Viewers show just some of these, but the bytes must be clear of it
  // in all of them.
  builder.catalog("/OCProperties<</OCGs[" + layer + "]/D<</OFF[" + layer + "]>>>>")
      .resources("/XObject<</H " + header + "/Unused " + builder.form(pdf_text(0, 0, "张三")) + ">>")
      .resources("/Properties<</Off " + layer + ">>/Pattern<</P " + tile + ">>")
      .page("/H Do /OC/Off BDC " + pdf_text(72, 600, "张三") + "EMC")
      .page("1 0 0 1 0 -50 cm/H Do")
      .page("/Pattern cs/P scn 0 0 600 800 re f");
  const std::string output = mask(builder.bytes()).bytes;
  // The match spans the page break: the end of the first header, then the whole second one. The
  // placeholder of the hidden layer would stand between them if it were shown.
  EXPECT_THAT(poppler_text(output), HasSubstr("的合同[姓名1]的合同"));
  expect_no_original(output);
}

TEST(PdfMasker, LeavesNoOriginalBesideThePages) {
  PdfBuilder builder;
  const std::string name = pdf_string("张三");
  // The amount appears twice in this field, as its value and in the stream that draws it, so both
  // have to change together.
  const std::string field =
      builder.object("<</Subtype/Widget/FT/Tx/Rect[200 600 800 1400]/T(Smith)/V(50000)/AP<</N " +
                     builder.form(pdf_text(0, 5, "50000")) + ">>>>");
  const std::string file = "<</F(a.txt)/EF<</F " + builder.stream("", "Smith") + ">>>>";
  const std::string signature = builder.object("<</FT/Sig/T(s)/V<</ByteRange[0 1]/Contents(Smith)>>>>");
  // Nothing refers to this object, so it disappears only if the output leaves out unreachable
  // objects.
  builder.object("(Smith, of an earlier revision)");
  builder.trailer("/Info " + builder.object("<</Author(Jones)>>"))
      .catalog("/Metadata " + builder.stream("", "<dc:creator>Jones</dc:creator>"))
      .catalog("/Outlines<</First<</Title" + pdf_string("张三的义务") + ">>>>")
      .catalog("/AcroForm<</Fields[" + field + ' ' + signature + "]/XFA " + builder.stream("", "Smith") +
               ">>")
      .catalog("/Names<</EmbeddedFiles<</Names[(a)" + file + "]>>>>")
      .catalog(
          "/Private[(Smith)]/Dests<</Smith[0/Fit]>>/OpenAction<</S/GoTo/D/Smith/Next[<</S/URI/URI(%53mith)>>"
          "<</S/Launch/F<d5c5c8fd>>>]>>")
      .catalog("/StructTreeRoot<</K<</S/Figure/Alt" + name + "/ActualText" + name + ">>>>")
      .page(pdf_text(72, 700, "合同"),
            "/Annots[" + field + "<</Subtype/Text/Rect[0 0 9 9]/T(Jones)/RC(<p>Smith</p>)/Contents" + name +
                ">><</Subtype/Link/Rect[0 0 9 9]/A<</S/URI/URI(mailto:Smith@example.cn)>>>>"
                "<</Subtype/FileAttachment/Rect[0 0 9 9]/FS" +
                file + ">>]");
  const MaskedDocument result = mask(builder.bytes());
  expect_no_original(result.bytes);
  // Jones is not among the replacements, so its absence shows that author details are dropped
  // whole. The other patterns are escaped or encoded spellings that a search for plain text would
  // miss.
  EXPECT_THAT(everything_in(result.bytes), Not(testing::ContainsRegex("jones|53mith|d5c5c8fd|325.305")));
  // The outline title survives with its name replaced, unlike the author details.
  EXPECT_THAT(everything_in(result.bytes), HasSubstr(pdf_string("[姓名1]的义务")));
  EXPECT_THAT(poppler_text(result.bytes), HasSubstr("[金额1]"));
  // Exactly two warnings are expected, attachments before signatures.
  EXPECT_THAT(result.warnings, ElementsAre(HasSubstr("附件"), HasSubstr("签名")));
}

TEST(PdfMasker, ErasesAScanUnderItsMaskedText) {
  // A pixel for each point: white paper, and a stroke that runs through the line of text and on.
  std::string grey(600 * 800, '\xFF');
  std::string bits(75 * 800, '\xFF');
  grey.replace(600 * 96, 1200, 1200, '\0');
  bits.replace(75 * 96, 150, 150, '\0');
  const std::string line = pdf_text(72, 700, "甲方张三签字");
  const std::string scan = "q 600 0 0 800 0 0 cm/Scan Do Q ";
  // The orders differ on purpose: invisible text over the scan, visible text beneath it, and
  // invisible text before a stencil mask. In a mask a zero bit paints, so the same samples give
  // the same stroke.
  const struct {
    std::string entries;
    std::string samples;
    std::string content;
  } cases[] = {
      {"/ColorSpace/DeviceGray/BitsPerComponent 8", grey, scan + "3 Tr " + line},
      {"/ColorSpace/DeviceGray/BitsPerComponent 1", bits, line + scan},
      {"/ImageMask true", bits, "q 3 Tr " + line + scan},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entries);
    PdfBuilder builder;
    builder.resources("/XObject<</Scan " +
                      builder.stream("/Subtype/Image/Width 600/Height 800" + c.entries, c.samples) + ">>");
    const std::string output = mask(builder.page(c.content).bytes()).bytes;
    // The name covers x = 92 to 112. An intact stroke would give 20 dark pixels here; some are
    // allowed, since the placeholder itself crosses this row.
    EXPECT_LT(ink(pixels(output, 92, 96, 20, 1)), 16);
    EXPECT_GT(ink(pixels(output, 92, 90, 20, 12)), 0);
    // Past the line of text the stroke must remain whole, and blank paper further down must stay
    // white.
    EXPECT_EQ(ink(pixels(output, 116, 96, 400, 1)), 400);
    EXPECT_EQ(ink(pixels(output, 0, 200, 600, 10)), 0);
    EXPECT_THAT(poppler_text(output), HasSubstr("[姓名1]"));
  }
}

TEST(PdfMasker, WritesInsertionsAndEditsOfWhiteSpace) {
  const auto masker = [](const FlatText& source) {
    EXPECT_EQ(source.text, U"地址：\t电话\n");
    // Positions count characters of the flat text: 0 to 0 is an insertion before 地, and 3 to 4
    // replaces the tab, which the new text puts back after the placeholder.
    return MaskedText{.edits = {{{0, 0}, U"*"}, {{3, 4}, U"[地址1]\t"}}};
  };
  const std::string source =
      PdfBuilder().page(pdf_text(72, 700, "地址：") + pdf_text(200, 700, "电话")).bytes();
  EXPECT_EQ(poppler_text(mask_pdf(source, masker).bytes), "*地址：[地址1]电话");
}

TEST(PdfMasker, NamesThePagesThatItCannotRead) {
  const std::string picture = "600 0 0 800 0 0 cm BI/W 1/H 1/BPC 8/CS/G ID x EI";
  const std::string text = pdf_text(72, 700, "本合同一式两份，双方各执一份。");
  PdfBuilder builder;
  builder.page(text).page(picture).page(picture).page(text + "BT/L 9 Tf(\\001\\002\\003)Tj ET");
  builder.page("3 Tr " + text + text + text + picture);
  // Warnings are grouped by kind and not by page, so page 5 comes before page 4, and neighbouring
  // pages of one kind share a range.
  EXPECT_THAT(mask(builder.bytes()).warnings,
              ElementsAre(HasSubstr("第 2-3 页只有图片"), HasSubstr("第 5 页是带文字层的扫描页"),
                          HasSubstr("第 4 页有无法识别")));
}

// Each form draws the next one ten times.
std::string form_bomb() {
  PdfBuilder builder;
  std::string forms;
  // Twelve levels of ten calls multiply to 10^12 draws from a small file, so the reader has to
  // stop by a limit and not by reaching the end.
  for (int level = 0; level < 12; ++level) {
    std::string content;
    // The padding is a PDF comment up to the line feed. It adds about 1000 bytes for each call
    // without adding an operator.
    for (int i = 0; i < 10; ++i)
      content += "/X" + std::to_string(level + 1) + " Do%" + std::string(1000, ' ') + '\n';
    forms += "/X" + std::to_string(level) + ' ' + builder.form(content);
  }
  return builder.resources("/XObject<<" + forms + ">>").page("/X0 Do").bytes();
}

TEST(PdfMasker, RefusesWhatItCannotMask) {
  const std::string sound = PdfBuilder().page(pdf_text(72, 700, "张三")).trailer("/ID[(a)(b)]").bytes();
  // The reason is part of the contract: each input must fail with an InputError whose message
  // contains the given words. The damaged file is cut before its first text and gets a trailer
  // that points to a page tree that does not exist.
  const std::pair<std::string, const char*> cases[] = {
      {"", "已损坏"},
      {"PK\3\4 and no PDF", "已损坏"},
      {PdfBuilder().page(pdf_text(72, 700, " ")).bytes(), "没有可提取文本"},
      {PdfBuilder().page("BT/L 9 Tf(\\001\\002\\003a)Tj ET").bytes(), "乱码"},
      {test::encrypted_pdf(sound, "user-password=a,owner-password=b"), "已加密"},
      {sound.substr(0, sound.find("BT")) + "trailer<</Root<</Pages 99 0 R>>>>", "已损坏"},
      {form_bomb(), "过于复杂"},
  };
  for (const auto& [bytes, reason] : cases) {
    EXPECT_THAT([&source = bytes] { mask(source); }, ThrowsMessage<InputError>(HasSubstr(reason)));
  }
  // With just an owner password a file opens without asking for one, so it is masked and not
  // refused.
  EXPECT_EQ(poppler_text(mask(test::encrypted_pdf(sound, "owner-password=b")).bytes), "[姓名1]");
}

TEST(PdfVerification, FailsOnAnyOtherGlyphsThanThePlanned) {
  const std::string bytes = PdfBuilder().page(pdf_text(72, 700, "甲张乙")).bytes();
  const Document source(bytes);
  const auto verify = [&](const std::string& content) {
    const std::string written = PdfBuilder().page(content).bytes();
    // The plan removes 张 alone. 甲 stays at 72 and 乙 at 92, with the gap between them left open.
    verify_pages(source, read_content(source), {.removed = {{0, 1}}}, Document(written), {});
  };
  const std::string first = pdf_text(72, 700, "甲");
  EXPECT_NO_THROW(verify(first + pdf_text(92, 700, "乙")));
  // In turn: the removed glyph is still there, 乙 has moved into the gap, 乙 has become another
  // character, and 乙 is missing.
  for (const std::string& rest :
       {pdf_text(82, 700, "张乙"), pdf_text(82, 700, "乙"), pdf_text(92, 700, "丙"), std::string()}) {
    EXPECT_THROW(verify(first + rest), Error);
  }
}

TEST(PdfPlainText, PartsPagesByALineFeed) {
  const std::string bytes = PdfBuilder()
                                .page(pdf_text(72, 700, "甲") + pdf_text(72, 500, "乙"))
                                .page(pdf_text(72, 700, "丙"))
                                .bytes();
  // Each paragraph ends with a line feed and a further one parts the pages, hence two after 乙.
  EXPECT_EQ(to_utf8(plain_text(bytes)), "甲\n乙\n\n丙\n");
}

}  // namespace
}  // namespace velmora::pdf
