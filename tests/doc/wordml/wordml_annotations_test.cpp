#include "doc/wordml/wordml_annotations.h"

#include <gmock/gmock.h>

#include "base/error.h"
#include "doc/wordml/body_blocks.h"
#include "doc/wordml/package.h"
#include "support/docx_builder.h"

namespace velmora::wordml {
namespace {

using namespace test;
using testing::ContainsRegex;
using testing::ElementsAre;
using testing::HasSubstr;

// The body in short: each run between bars, * for bold, → for a tab, and [ ] ¤ with an id for a comment.
std::string outline(std::string_view docx) {
  static const std::map<std::string_view, std::string> signs{{"r", "|"},
                                                             {"b", "*"},
                                                             {"tab", "→"},
                                                             {"commentRangeStart", "["},
                                                             {"commentRangeEnd", "]"},
                                                             {"commentReference", "¤"}};
  Package package(docx);
  std::string text;
  for (const Node node : package.root(package.main_part()).subtree()) {
    const auto sign = signs.find(node.name());
    text += sign == signs.end() ? node.value() : sign->second + node.attribute(Ns::W, "id").value();
  }
  return text;
}

TEST(BodyBlocks, AreTheParagraphsOfBodyTablesAndControls) {
  const std::string body =
      paragraph_of("<w:r><w:t>甲</w:t><w:tab/></w:r><w:hyperlink>" + run("乙") + "</w:hyperlink>") +
      table({{"X", paragraph("") + table({{"Z"}})}}) + "<w:sdt><w:sdtContent>" + paragraph("控件") +
      "<w:sdt><w:sdtPr><w:text/></w:sdtPr><w:sdtContent>" + paragraph("纯文本") +
      "</w:sdtContent></w:sdt></w:sdtContent></w:sdt>" +
      paragraph_of("<w:del><w:r><w:delText>旧</w:delText></w:r></w:del>" + run("B"));
  EXPECT_THAT(extract_body_paragraph_texts(DocxBuilder(body).bytes()),
              ElementsAre(U"甲乙", U"X", U"", U"Z", U"控件", U"B"));
}

TEST(BodyBlocks, CountOneBoundaryOnce) {
  const std::string page = "<w:r><w:br w:type=' Page '/></w:r>";
  const std::string rendered = "<w:r><w:lastRenderedPageBreak/></w:r>";
  const auto section = [](const std::string& type) {
    return paragraph_of("<w:pPr><w:sectPr><w:type w:val='" + type + "'/></w:sectPr></w:pPr>");
  };
  const std::string body = paragraph_of(run("一") + page + run("二") + page) +
                           paragraph_of(rendered + run("三")) +
                           paragraph_of("<w:r><w:br w:type='column'/></w:r>") + paragraph_of(page) +
                           section("continuous") + section("oddPage");
  EXPECT_THAT(build_body_paragraph_page_labels(DocxBuilder(body).bytes()),
              ElementsAre(U"第1页", U"第2页", U"第2页", U"第3页", U"第3页", U"第4页"));
}

TEST(BodyBlocks, TakeTheirPagesFromALayoutThatPlacesEachOfThem) {
  const std::string bytes =
      DocxBuilder(paragraph("甲") + paragraph_of("<w:r><w:br w:type='page'/></w:r>") + paragraph("乙"))
          .bytes();
  const auto pages = [&](std::optional<std::vector<int>> laid_out) {
    return extract_body_paragraph_page_numbers(bytes, [&](const std::vector<Text>& texts) {
      EXPECT_THAT(texts, ElementsAre(U"甲", U"", U"乙"));
      if (!laid_out) throw Error("LibreOffice 转换失败");
      return laid_out;
    });
  };
  EXPECT_THAT(pages(std::vector{1, 1, 0}), ElementsAre(1, 1, 0));
  EXPECT_THAT(pages(std::vector{1, 3}), ElementsAre(1, 2, 2));
  EXPECT_THAT(pages(std::nullopt), ElementsAre(1, 2, 2));
  EXPECT_THAT(extract_body_paragraph_page_numbers(bytes), ElementsAre(1, 2, 2));
}

TEST(ReviewComments, CoverTheirQuotesAndMoveNothing) {
  const std::tuple<std::string, std::vector<Text>, const char*> cases[] = {
      {run("甲方应于十日内付款", "<w:b/>"), {U"于十"}, "|*甲方应[0|*于十]0|¤0|*日内付款"},
      {"<w:r><w:fldChar w:fldCharType='begin'/></w:r>" + run("第三条") +
           "<w:r><w:fldChar w:fldCharType='end'/></w:r>" + run("所述"),
       {U"第三条"},
       "[0||第三条|]0|¤0|所述"},
      {run("甲方") + run("付款"), {U"付款"}, "|甲方[0|付款]0|¤0"},
      {run("甲方应付款"), {U"甲方应", U"应付款"}, "[1|甲方[0|应]1|¤1|付款]0|¤0"},
      {"<w:r><w:t>甲方</w:t><w:tab/><w:t>乙方</w:t><w:tab/></w:r>",
       {U"甲", U"乙"},
       "[1|甲]1|¤1|方[0|→乙]0|¤0|方→"},
      {"<w:r><w:pict><w:txbxContent>" + paragraph("框内文字") + "</w:txbxContent></w:pict></w:r>",
       {U"文字"},
       "[0||框内文字]0|¤0"},
  };
  for (const auto& [runs, quotes, expected] : cases) {
    review::ReviewIssues issues;
    for (const Text& quote : quotes) issues.push_back({U"b0", quote, U"意见"});
    EXPECT_EQ(outline(apply_review_comments_to_docx(DocxBuilder(paragraph_of(runs)).bytes(), issues).bytes),
              expected);
  }
}

TEST(ReviewComments, AnnounceANewPartOnce) {
  const review::ReviewIssues issues{{U"b0", U"付款 ", U"风险\a\r\n<改>"}};
  const std::string once =
      apply_review_comments_to_docx(DocxBuilder(paragraph("付款 期限")).link("a").bytes(), issues).bytes;
  const std::string twice = apply_review_comments_to_docx(once, issues).bytes;
  EXPECT_THAT(docx_part(once, "word/_rels/document.xml.rels"),
              ContainsRegex("rId2[^>]*/comments\" Target=\"comments.xml\""));
  EXPECT_THAT(docx_part(once, "[Content_Types].xml"), HasSubstr("PartName=\"/word/comments.xml\""));
  EXPECT_THAT(docx_part(once, "word/document.xml"), HasSubstr("xml:space=\"preserve\"> 期限<"));
  for (const char* part : {"word/_rels/document.xml.rels", "[Content_Types].xml"}) {
    EXPECT_EQ(docx_part(twice, part), docx_part(once, part));
  }
  EXPECT_THAT(
      docx_part(twice, "word/comments.xml"),
      ContainsRegex(
          "w:id=\"1\" w:author=\"法务部\" w:date=\"[0-9T:-]{19}\" w:initials=\"法\"><p><r><t>风险</t></r></p>"
          "<p w14:paraId=\"[0-7][0-9A-F]{7}\"><r><t>&lt;改&gt;</t>"));
}

TEST(ReviewComments, JoinEarlierOnesWhereTheRelationshipLeads) {
  const std::string earlier =
      "<w:comment w:id=\"7\">" + paragraph("旧批注") + "</w:comment><w:comment w:id=\"x\"/>";
  const auto source =
      DocxBuilder(paragraph("付款"))
          .part("word/remarks.xml", "comments", xml_root("w:comments", earlier))
          .part("word/commentsExtended.xml", "commentsExtended", xml_root("w15:commentsEx", ""));
  const std::string result = apply_review_comments_to_docx(source.bytes(), {{U"b0", U"付款", U"意见"}}).bytes;
  const std::string comments = docx_part(result, "word/remarks.xml");
  EXPECT_THAT(comments, HasSubstr(earlier + "<w:comment w:id=\"8\""));
  EXPECT_EQ(docx_part(result, "word/comments.xml"), "");
  const std::string paragraph_id = comments.substr(comments.find("paraId="), 17);
  EXPECT_THAT(docx_part(result, "word/commentsExtended.xml"), HasSubstr(paragraph_id + " w15:done=\"0\""));
}

TEST(ReviewComments, LeaveTheFileAloneWhenNothingIsPlaced) {
  const std::string source = DocxBuilder(paragraph("付款")).bytes();
  const review::CommentedDocument result = apply_review_comments_to_docx(source, {{U"b0", U"交货", U"意见"}});
  EXPECT_EQ(result.bytes, source);
  EXPECT_THAT(result.outcomes, ElementsAre(review::Outcome::NotFound));
  EXPECT_THROW(apply_review_comments_to_docx(DocxBuilder("").bytes(), {}), InputError);
}

}  // namespace
}  // namespace velmora::wordml
