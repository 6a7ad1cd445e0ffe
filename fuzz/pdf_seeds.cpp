/*
 * Writes small PDFs that show or store text in different ways: by kinds of fonts, in form fields
 * and annotations, on turned and cropped pages, and in layers and patterns. Each function composes
 * its content streams by hand and has a builder of its own, so the seeds share no state. The
 * builder returns a reference for each object it adds, so an object is added before the one that
 * refers to it.
 */
#include "fuzz/pdf_seeds.h"

#include <string_view>

#include "base/text.h"
#include "support/pdf_builder.h"

namespace velmora::fuzz {
namespace {

using test::pdf_codes;
using test::pdf_counted_codes;
using test::pdf_string;
using test::pdf_text;
using test::PdfBuilder;

// Lines of /C, 20 points apart from `top` down.
std::string lines(std::initializer_list<std::string_view> texts, int top = 760) {
  std::string content;
  for (const std::string_view text : texts) {
    content += pdf_text(72, top, text);
    top -= 20;
  }
  return content;
}

std::string repeated(std::string_view text, std::size_t count) {
  std::string all;
  for (std::size_t i = 0; i < count; ++i) all += text;
  return all;
}

// A form of the size of `rectangle`, "[0 0 200 20]", in which `content` draws.
std::string appearance(PdfBuilder& builder, const std::string& rectangle, const std::string& content) {
  // Object 3 has to be the builder's resources, where the content finds its fonts; forms() names
  // the same object as /DR.
  return builder.stream("/Subtype/Form/BBox" + rectangle + "/Resources 3 0 R", content);
}

Seed cid_fonts() {
  // The number -40 between two strings of one TJ array widens the gap by 0.4 points at size 10, so
  // the name 李四 has to be put together from both. The identity number has its own character
  // spacing, scale and rise, which are put back before the next line. The address under /Span
  // stands twice, in /ActualText and in the text shown, and the last line is in mode 3, which
  // paints nothing but is still text.
  const std::string content =
      lines({"采购合同", "甲方：上海青禾贸易有限公司，法定代表人：张三", "联系电话：13912345678"}) +
      "BT/C 10 Tf 12 TL 72 700 Td[" + pdf_codes("乙方：李") + "-40" + pdf_codes("四，身份证号：") + "]TJ" +
      " 1 Tc 90 Tz 2 Ts" + pdf_codes("110101199003071234") + "Tj 0 Tc 100 Tz 0 Ts T*" +
      pdf_codes("合同金额：人民币5000元（伍仟元整）") + "Tj ET\n" + "BT/V 10 Tf 560 760 Td" +
      pdf_codes("签约代表张三") + "Tj ET\n" + "/Span<</ActualText" + pdf_string("邮箱：zhang@qinghe.cn") +
      ">>BDC " + pdf_text(72, 640, "邮箱：zhang@qinghe.cn") + "EMC\n" + "BT 3 Tr/C 10 Tf 72 620 Td" +
      pdf_codes("开户行：招商银行杭州分行 账号6225880212345678") + "Tj ET\n";
  return {"cid_fonts", PdfBuilder().page(content).bytes()};
}

Seed simple_fonts() {
  PdfBuilder builder;
  // /W maps the codes 1 to 5 to the letters of Smith, so the string 0102030405 shows a name that
  // no search of the bytes would find. /A needs a width for each code from 32 to 126, which makes
  // 95.
  builder.fonts(
      "/W<</Type/Font/Subtype/Type1/BaseFont/Times-Roman/Encoding<</Type/Encoding/BaseEncoding/WinAnsiEncoding"
      "/Differences[1/S/m/i/t/h]>>>>"
      "/A<</Type/Font/Subtype/TrueType/BaseFont/Arial/Encoding/WinAnsiEncoding/FirstChar 32/LastChar 126"
      "/Widths[" +
      repeated("556 ", 95) + "]>>");
  // The quote operators go to the next line, 12 points down by TL, before they show their string.
  // The double quote first takes the spacing of words and of characters, here 2 and 1. In the TJ
  // array, -250 leaves a gap of 2.25 points at size 9, where a reader may see a space.
  const std::string content =
      "BT/L 10 Tf 12 TL 72 760 Td(Party A: Smith Trading Ltd.)Tj(Tel. 13912345678, fax 02186521377)' 2 1"
      "(Amount: USD 5000, paid by John Smith)\" ET\n"
      "BT/W 11 Tf 72 700 Td<0102030405>Tj( & Co., London)Tj ET\n"
      "BT/A 9 Tf 72 680 Td[(Signed by )-250(Smith)10( on 1 March 2024)]TJ ET\n" +
      pdf_text(72, 660, "乙方：张三");
  return {"simple_fonts", builder.page(content).bytes()};
}

Seed type3_font() {
  PdfBuilder builder;
  const std::string text = "张三电话13912345678金额5000元";
  // Counted in characters, not in UTF-8 bytes: 22 here, so the codes run from 1 to 22.
  // /Differences, /Widths and /LastChar must all agree with it.
  const std::size_t count = from_utf8(text).size();
  // All codes draw this same filled rectangle, so only the /ToUnicode map tells which character a
  // code means.
  const std::string glyph = builder.stream("", "600 0 0 0 500 700 d1 0 0 500 700 re f");
  builder.fonts(
      "/T<</Type/Font/Subtype/Type3/FontBBox[0 0 600 700]/FontMatrix[.001 0 0 .001 0 0]"
      "/CharProcs<</g " +
      glyph + ">>/Encoding<</Type/Encoding/Differences[1" + repeated("/g", count) +
      "]>>/FirstChar 1/LastChar " + std::to_string(count) + "/Widths[" + repeated("600 ", count) +
      "]/Resources<<>>/ToUnicode " + builder.counted_map(text, 1) + ">>");
  const std::string content =
      pdf_text(72, 760, "甲方：") + "BT/T 10 Tf 102 760 Td" + pdf_counted_codes(text, 1) + "Tj ET\n";
  return {"type3_font", builder.page(content).bytes()};
}

Seed unloadable_font() {
  PdfBuilder builder;
  const std::string text = "乙方李四，电话13812345678";
  builder.fonts("/U" + builder.unloadable_font(text));
  // One line in the font that the other seeds use, and one in the font made for `text`, whose
  // codes count through its characters.
  const std::string content =
      pdf_text(72, 760, "甲方：张三") + "BT/U 10 Tf 72 740 Td" + pdf_counted_codes(text) + "Tj ET\n";
  return {"unloadable_font", builder.page(content).bytes()};
}

Seed forms() {
  PdfBuilder builder;
  // The form's matrix moves its content 10 points down: what is drawn at 780 lands at 770.
  const std::string header =
      builder.form(pdf_text(72, 780, "青禾贸易有限公司 张三"), "/Matrix[1 0 0 1 0 -10]");
  builder.resources("/XObject<</H " + header + ">>");
  const std::string field = "/Subtype/Widget/F 4/DA(/C 10 Tf 0 g)";
  // The value stands twice, in /V and in the text of the appearance, so masking has to reach both.
  // The /BBox has the size of the /Rect, 200 by 20, so the appearance is not scaled.
  const std::string name = builder.object(
      "<</FT/Tx/T(party)/V" + pdf_string("张三") + field + "/Rect[72 600 272 620]/AP<</N " +
      appearance(builder, "[0 0 200 20]", "/Tx BMC " + pdf_text(2, 5, "张三") + "EMC") + ">>>>");
  const std::string phone = builder.object(
      "<</FT/Tx/T(phone)/V(13912345678)" + field + "/Rect[72 570 272 590]/AP<</N " +
      appearance(builder, "[0 0 200 20]", "/Tx BMC " + pdf_text(2, 5, "13912345678") + "EMC") + ">>>>");
  const std::string box = appearance(builder, "[0 0 10 10]", "0 0 10 10 re f");
  // /V and /AS name the state Yes, which has to be a key of /N. Neither state draws text.
  const std::string check =
      builder.object("<</FT/Btn/T(agreed)/V/Yes/AS/Yes" + field + "/Rect[72 540 82 550]/AP<</N<</Yes " + box +
                     "/Off " + appearance(builder, "[0 0 10 10]", "") + ">>>>>>");
  // This field has no /AP, so its names stand only in /Opt and /V.
  const std::string choice =
      builder.object("<</FT/Ch/Ff 131072/T(signer)/Opt[" + pdf_string("张三") + pdf_string("李四") + "]/V" +
                     pdf_string("李四") + field + "/Rect[72 510 272 530]>>");
  // Each object is a field and its widget in one, so the same references go into /Fields of the
  // catalog and /Annots of the page.
  const std::string fields = name + ' ' + phone + ' ' + check + ' ' + choice;
  builder.catalog("/AcroForm<</Fields[" + fields + "]/DA(/C 10 Tf 0 g)/DR 3 0 R>>");
  // The header is drawn three times: in its place, 400 points lower, and in its place again, since
  // Q takes back the shift. A change to the one form shows in all three.
  const std::string content =
      "/H Do q 1 0 0 1 0 -400 cm/H Do Q\n" + lines({"甲方代表：", "联系电话："}, 640) + "/H Do\n";
  return {"forms", builder.page(content, "/Annots[" + fields + ']').bytes()};
}

Seed annotations() {
  PdfBuilder builder;
  // The text, free text and highlight annotations below share this note.
  const std::string note =
      "/Contents" + pdf_string("请张三于三日内回复，电话13912345678") + "/T" + pdf_string("李四");
  // The stamp has no /Contents, so its name is found only in the appearance.
  const std::string stamp =
      appearance(builder, "[0 0 200 30]", "1 0 0 RG 2 w 1 1 198 28 re S " + pdf_text(10, 10, "张三 已审核"));
  // These words differ from the /Contents of the same annotation, so neither can be derived from
  // the other.
  const std::string free_text =
      appearance(builder, "[0 0 300 20]", pdf_text(2, 5, "备注：金额5000元由张三承担"));
  // The rectangles follow lines(): the first line stands at 760, within the highlight from 756 to
  // 770, and the second at 740, within the link from 740 to 752. The mail address is both on the
  // page and in the link's /URI.
  const std::string annotations =
      "<</Type/Annot/Subtype/Text/Rect[400 700 420 720]" + note + ">>" +
      "<</Type/Annot/Subtype/FreeText/Rect[72 500 372 520]/DA(/C 10 Tf 0 g)" + note + "/AP<</N " + free_text +
      ">>>>" + "<</Type/Annot/Subtype/Stamp/Rect[350 600 550 630]/AP<</N " + stamp + ">>>>" +
      "<</Type/Annot/Subtype/Link/Rect[72 740 300 752]/A<</S/URI/URI(mailto:zhang@qinghe.cn)>>>>" +
      "<</Type/Annot/Subtype/Highlight/Rect[72 756 300 770]/QuadPoints[72 770 300 770 72 756 300 756]" +
      note + ">>";
  const std::string content = lines({"甲方：张三", "邮箱：zhang@qinghe.cn", "本合同一式两份。"});
  return {"annotations", builder.page(content, "/Annots[" + annotations + ']').bytes()};
}

Seed pages() {
  PdfBuilder builder;
  // The name also stands outside the pages, in /Info and in the outline. The address at the end of
  // the first page goes on with its house number on the second, so it runs over a page break as
  // well as from a turned page to an upright one. The inline image on the third has 2 by 2 samples
  // of one byte, the four bytes between ID and EI.
  builder
      .trailer("/Info " +
               builder.object("<</Author" + pdf_string("张三") + "/Title" + pdf_string("采购合同") + ">>"))
      .catalog("/Outlines<</First<</Title" + pdf_string("张三的义务") + ">>>>")
      .page(lines({"第一条 甲方：张三", "联系电话：13912345678", "地址：杭州市西湖区江陵路"}, 100),
            "/Rotate 90")
      .page(lines({"1号，邮编310051", "第二条 合同金额：人民币5000元"}, 560),
            "/MediaBox[0 0 400 600]/CropBox[10 10 390 590]")
      .page("q 200 0 0 100 72 600 cm BI/W 2/H 2/BPC 8/CS/G ID \x10\x80\x80\x10 EI Q\n" +
            lines({"乙方：李四", "签字：张三"}, 560));
  return {"pages", builder.bytes()};
}

Seed layers_and_patterns() {
  PdfBuilder builder;
  const std::string layer = builder.object("<</Type/OCG/Name(draft)>>");
  const std::string tile =
      builder.form(pdf_text(0, 0, "张三"), "/PatternType 1/PaintType 1/TilingType 1/XStep 600/YStep 800");
  // The layer is listed under /OFF, so a viewer hides the text marked with it, though the content
  // stream still holds that text.
  builder.catalog("/OCProperties<</OCGs[" + layer + "]/D<</OFF[" + layer + "]>>>>")
      .resources("/Properties<</Off " + layer + ">>/Pattern<</P " + tile + ">>/ExtGState<</Clear<</ca 0>>>>");
  // After a plain line come a hidden layer, text with an opacity of 0, text in mode 7 and a
  // pattern. Mode 7 paints no glyphs but makes them the clipping path, so the rectangle filled
  // after them shows in their shape. Each q has its Q, which keeps clip and opacity from the parts
  // that follow.
  const std::string content =
      pdf_text(72, 760, "甲方：张三") + "/OC/Off BDC " + pdf_text(72, 740, "草稿：乙方李四 13912345678") +
      "EMC\n" + "q/Clear gs " + pdf_text(72, 720, "金额5000元") + "Q\n" + "q BT 7 Tr/C 10 Tf 72 700 Td" +
      pdf_codes("张三签字") + "Tj ET 0 0 600 800 re f Q\n" + "q/Pattern cs/P scn 72 600 200 50 re f Q\n";
  return {"layers_and_patterns", builder.page(content).bytes()};
}

}  // namespace

std::vector<Seed> pdf_seeds() {
  return {cid_fonts(), simple_fonts(), type3_font(), unloadable_font(),
          forms(),     annotations(),  pages(),      layers_and_patterns()};
}

}  // namespace velmora::fuzz
