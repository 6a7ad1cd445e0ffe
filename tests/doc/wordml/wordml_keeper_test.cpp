#include "doc/wordml/wordml_keeper.h"

#include <gmock/gmock.h>

#include "base/error.h"
#include "doc/wordml/package.h"
#include "doc/wordml/plain_text.h"
#include "support/docx_builder.h"
#include "support/fake_masker.h"

namespace velmora::wordml {
namespace {

using namespace test;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::ThrowsMessage;

const Masker MASKER = fake_masker({
    {U"[姓名1]", U"张三丰"},
    {U"[姓名2]", U"John Smith"},
    {U"[机构1]", U"方正"},
    {U"[电话1]", U"13812345678"},
    {U"[电话2]", U"13887654321"},
    {U"[电话3]", U"010-6655"},
    {U"[邮箱1]", U"li@example.com"},
    {U"[地址1]", U"海淀区\n中关村"},
    {U"[地址2]", U"朝阳区\t建国路"},
    {U"[编号1]", U"2006"},
    {U"[金额1]", U"98000元"},
    {U"[日期1]", U"2026年5月8日"},
    {U"*.*吨", U"3.5吨"},
});

std::string masked(const DocxBuilder& source) {
  return mask_docx(source.bytes(), MASKER).bytes;
}

std::string all_parts(std::string_view docx) {
  std::string all;
  for (const ZipEntry& entry : read_zip(docx)) all += entry.name + entry.bytes;
  return all;
}

// The texts of the body's elements, between bars.
std::string texts(std::string_view docx) {
  Package package(docx);
  std::string joined;
  for (const Node node : package.root(package.main_part()).subtree()) {
    if (is_among(node.name(), {"t", "delText", "instrText", "delInstrText"})) joined += node.value() + "|";
  }
  return joined;
}

std::string deleted(const std::string& text) {
  return "<w:del><w:r><w:delText>" + text + "</w:delText></w:r></w:del>";
}

std::string inserted(const std::string& text) {
  return "<w:ins>" + run(text) + "</w:ins>";
}

std::string field(std::initializer_list<std::string> instruction, const std::string& result) {
  const auto mark = [](const std::string& type) {
    return "<w:r><w:fldChar w:fldCharType='" + type + "'/></w:r>";
  };
  std::string runs = mark("begin");
  for (const std::string& piece : instruction) runs += "<w:r><w:instrText>" + piece + "</w:instrText></w:r>";
  return runs + mark("separate") + run(result) + mark("end");
}

std::string text_box(const std::string& text) {
  const std::string content = "<w:txbxContent>" + paragraph(text) + "</w:txbxContent>";
  return "<w:r><mc:AlternateContent><mc:Choice><w:drawing>" + content +
         "</w:drawing></mc:Choice><mc:Fallback><w:pict>" + content +
         "</w:pict></mc:Fallback></mc:AlternateContent></w:r>";
}

std::string bound_control(const std::string& xpath, const std::string& text) {
  return "<w:sdt><w:sdtPr><w:dataBinding w:xpath='" + xpath + "'/></w:sdtPr><w:sdtContent>" +
         paragraph(text) + "</w:sdtContent></w:sdt>";
}

TEST(MaskDocx, FindsTextHoweverItIsSplitAndLeavesTheRestInItsRuns) {
  const std::pair<std::string, const char*> cases[] = {
      {run("甲方张") + run("三") + run("丰签字"), "甲方[姓名1]||签字|"},
      {run("电话138\u200B1234\u200B5678。"), "电话[电话1]\u200B\u200B。|"},
      {field({"HYPERLINK \"D:/%E5%BC%A0%E", "4%B8%89%E4%B8%B0%22.doc\" \\o \"5%20年\""}, "附件"),
       "HYPERLINK \"D:/[姓名1]|%22.doc\" \\o \"5%20年\"|附件|"},
      {run("重3") + run(".5") + run("吨"), "重*|.*|吨|"},
      {run("海淀区") + "</w:p><w:p>" + run("中关村。"), "[地址1]|。|"},
      {run("张") + "<w:pPr><w:rPr><w:del/></w:rPr></w:pPr></w:p><w:p>" + run("三丰"), "[姓名1]||"},
      {run("138") + deleted("12345678") + inserted("87654321"), "[电话2]|[电话1]||"},
      {run("张") + deleted("某") + run("三丰"), "[姓名1]|某||"},
      {deleted("0") + "<w:ins>" + deleted("张三丰") + "</w:ins>", "0|[姓名1]|"},
      {run("张") + run("注13812345678", "<w:vanish/>") + run("三丰"), "[姓名1]|注[电话1]||"},
      {run("张") + text_box("电话13812345678") + run("三丰"), "[姓名1]|电话[电话1]|电话[电话1]||"},
      {"<w:r><w:t>010</w:t><w:noBreakHyphen/><w:t>6655</w:t></w:r>", "[电话3]|||"},
      {"<m:oMath><m:r><m:t>x=98000</m:t></m:r><m:r><m:t>元</m:t></m:r></m:oMath>", "x=[金额1]||"},
      {run("张") + "<w:r><w:ruby><w:rt>" + run("sān") + "</w:rt><w:rubyBase>" + run("三") +
           "</w:rubyBase></w:ruby></w:r>" + run("丰"),
       "[姓名1]||||"},
      {run("张") + field({"QUOTE 1"}, "三丰"), "[姓名1]|QUOTE 1||"},
      {field({"HYPERLINK \"mailto:li@ex", "ample.com\" \\o \"张三丰\""}, "来信"),
       "HYPERLINK \"mailto:[邮箱1]|\" \\o \"[姓名1]\"|来信|"},
      {field({"PAGEREF _Toc13812345678 \\h"}, "3") + field({"DATE \\@ \"2006\""}, "今"),
       "PAGEREF _Toc13812345678 \\h|3|DATE \\@ \"2006\"|今|"},
  };
  for (const auto& [runs, expected] : cases) {
    EXPECT_EQ(texts(masked(DocxBuilder(paragraph_of(runs)))), expected) << runs;
  }
}

TEST(MaskDocx, ShowsTheMaskerRowsAndCells) {
  const std::string body =
      table({{"品名", "数量"}, {paragraph("甲") + paragraph("乙"), table({{"7", "8"}})}}) +
      table({{"朝阳区", "建国路"}});
  std::vector<std::string> cells;
  const auto spy = [&](const FlatText& flat) {
    EXPECT_EQ(to_utf8(flat.text), "品名\t数量\n甲\n乙\t7\t8\n朝阳区\t建国路\n");
    for (const TableCell& cell : flat.cells)
      cells.push_back(to_utf8(slice(flat.text, cell)) + (cell.header ? "!" : ""));
    return MASKER(flat);
  };
  EXPECT_THAT(to_utf8(plain_text(mask_docx(DocxBuilder(body).bytes(), spy).bytes)),
              testing::EndsWith("\n[地址2]\t"));
  EXPECT_THAT(cells, ElementsAre("品名!", "数量!", "甲", "乙", "7", "8", "朝阳区", "建国路"));
}

TEST(MaskDocx, MasksWhatStandsOnlyOutsideTheBody) {
  const auto in_part = [](const char* name, const std::string& content) {
    return DocxBuilder(paragraph("正文")).part(name, "other", xml_root("w:any", content));
  };
  const DocxBuilder cases[] = {
      DocxBuilder("").story("footnotes", "<w:footnote>" + paragraph("张三丰") + "</w:footnote>"),
      DocxBuilder("").story("header", "<v:shape><v:textpath string='张三丰'/></v:shape>"),
      DocxBuilder("").story("settings", "<w:docVars><w:docVar w:name='a' w:val='张三丰'/></w:docVars>"),
      DocxBuilder("").story("settings", "<w:docVar w:name='a' w:val='13812345678'/>"),
      DocxBuilder("<v:shape href='%D5%C5%C8%FD%B7%E1.doc'/>"),
      DocxBuilder("").link("mailto:li%40example.com"),
      DocxBuilder("").link("file:///D:/example/%D5%C5%C8%FD%B7%E1.doc"),
      DocxBuilder("").part("customXml/item1.xml", "customXml",
                           "<party signer='张三丰'>li@example.com</party>"),
      DocxBuilder("<wp:docPr name='图片 1' descr='张三丰的签名'/>"),
      DocxBuilder("<w:textInput><w:default w:val='张三丰'/></w:textInput>"),
      DocxBuilder("<w:listItem w:displayText='张三丰' w:value='张三丰'/>"),
      DocxBuilder(paragraph_of("<w:fldSimple w:instr='HYPERLINK li@example.com'/>")),
      in_part("word/glossary/document.xml", paragraph("张三丰")),
      in_part("word/charts/chart1.xml", "<c:strCache><c:pt><c:v>张三丰</c:v></c:pt></c:strCache>"),
      in_part("word/diagrams/data1.xml", "<a:p><a:r><a:t>张</a:t></a:r><a:r><a:t>三丰</a:t></a:r></a:p>"),
  };
  for (const DocxBuilder& source : cases) {
    const MaskedDocument result = mask_docx(source.bytes(), MASKER);
    EXPECT_FALSE(result.mapping.empty()) << all_parts(source.bytes());
    EXPECT_THAT(all_parts(result.bytes), Not(testing::ContainsRegex("三丰|example|%D5%C5")));
  }
}

TEST(MaskDocx, RenamesABookmarkWithItsReferencesAndSparesStructure) {
  const std::string styles =
      xml_root("w:styles", "<w:rFonts w:eastAsia='方正小标宋'/><w:ind w:left='2006'/>");
  const std::string body =
      paragraph("方正 2006 John Smith") +
      paragraph_of("<w:bookmarkStart w:name='_John_Smith'/><w:hyperlink w:anchor='_John_Smith'/>" +
                   field({"REF _John", "_Smith \\h"}, "见上") + "<w:unheardOf w:val='方正'/>");
  const std::string result = masked(DocxBuilder(body).part("word/styles.xml", "styles", styles));
  EXPECT_EQ(docx_part(result, "word/styles.xml"), styles);
  EXPECT_THAT(
      docx_part(result, "word/document.xml"),
      AllOf(HasSubstr("w:name=\"_姓名2\""), HasSubstr("w:anchor=\"_姓名2\""), HasSubstr(">REF _姓名2<"),
            HasSubstr("<w:instrText xml:space=\"preserve\"> \\h<"), Not(HasSubstr("方正"))));
}

TEST(MaskDocx, TakesNoPartOfItsOwnPlaceholderInANameForAnOriginal) {
  const DocxBuilder source(paragraph("银行 62220212345678") +
                           paragraph_of("<w:bookmarkStart w:name='_62220212345678'/>"
                                        "<w:bookmarkStart w:name='银行账号62220212345678'/>"));
  const Masker masker = fake_masker({{U"[银行账号1]", U"62220212345678"}, {U"[机构1]", U"银行"}});
  EXPECT_THAT(docx_part(mask_docx(source.bytes(), masker).bytes, "word/document.xml"),
              AllOf(HasSubstr("w:name=\"_银行账号1\""), Not(HasSubstr("6222"))));
}

TEST(MaskDocx, RemovesTheCopiesFromWhichWordWouldRestoreAValue) {
  const std::string body =
      bound_control("/c[1]/price[1]", "98000元") + bound_control("/c[1]/term[1]", "长期") +
      bound_control("/ns1:coreProperties[1]/ns0:title[1]", "采购合同") +
      "<w:sdt><w:sdtPr><w:date w:fullDate='2026-05-08T00:00:00Z'/></w:sdtPr><w:sdtContent>" +
      paragraph_of("<w:smartTag><w:smartTagPr><w:attr w:name='Year' w:val='2026'/></w:smartTagPr>" +
                   run("2026年5月8日") + "</w:smartTag>") +
      "</w:sdtContent></w:sdt>";
  const std::string store = "<c><price>98000.00</price><term>长期</term></c>";
  EXPECT_THAT(all_parts(masked(DocxBuilder(body).part("customXml/item1.xml", "customXml", store))),
              AllOf(Not(testing::ContainsRegex("98000|2026|price\\[|title\\[")), HasSubstr("/c[1]/term[1]"),
                    HasSubstr("<term>长期</term>")));
}

TEST(MaskDocx, ClearsWhoMadeTheDocument) {
  const std::string schemas = "http://schemas.openxmlformats.org/";
  const auto source =
      DocxBuilder("<!--secret-->" +
                  paragraph_of("<w:ins w:author='secret'/><w:del w:author='secret too'/>" +
                               field({"DOCPROPERTY Signer"}, "张三丰")) +
                  "<v:shape o:gfxdata='secret' alt='C:\\Users\\secret\\logo.png'/>")
          .story("comments", "<w:comment w:author='secret' w:initials='secret'/>")
          .story("settings", "<w:mailMerge><w:query w:val='secret'/></w:mailMerge>")
          .part("word/people.xml", "people", xml_root("w15:people", "<w15:person w15:author='secret'/>"))
          .part("docProps/thumbnail.png", "thumbnail", "secret")
          .part("docProps/core.xml", "core-properties",
                "<coreProperties xmlns='" + schemas +
                    "core'><creator>secret</creator><title>secret</title></coreProperties>")
          .part("docProps/custom.xml", "custom-properties",
                "<Properties xmlns='" + schemas +
                    "custom'><property name='Owner'><lpwstr>secret</lpwstr></property>" +
                    "<property name='Signer'><lpwstr>张三丰</lpwstr></property></Properties>");
  EXPECT_THAT(all_parts(masked(source)),
              AllOf(Not(testing::ContainsRegex("secret|people|thumbnail")), HasSubstr("<lpwstr>[姓名1]<"),
                    HasSubstr("<w:del w:author=\"作者2\""), HasSubstr("<w:comment w:author=\"作者1\"")));
}

TEST(MaskDocx, SaysWhatItCannotMask) {
  const auto source = DocxBuilder(paragraph("张三丰"))
                          .part("word/media/image1.png", "image", "picture")
                          .part("word/embeddings/oleObject1.bin", "oleObject", "object");
  EXPECT_THAT(mask_docx(source.bytes(), MASKER).warnings,
              ElementsAre(HasSubstr("1 张图片"), HasSubstr("1 个嵌入对象")));
  EXPECT_THAT([&] { masked(DocxBuilder(source).part("word/chunk.htm", "aFChunk", "<p>张三丰</p>")); },
              ThrowsMessage<InputError>(HasSubstr("另存为")));
  EXPECT_THAT([&] { masked(DocxBuilder(source).part("word/media/张三丰.png", "image", "picture")); },
              ThrowsMessage<Error>(HasSubstr("校验未通过")));
}

}  // namespace
}  // namespace velmora::wordml
