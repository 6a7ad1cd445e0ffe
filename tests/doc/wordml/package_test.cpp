#include "doc/wordml/package.h"

#include <gmock/gmock.h>

#include "base/error.h"
#include "doc/wordml/plain_text.h"
#include "support/docx_builder.h"

namespace velmora::wordml {
namespace {

using namespace test;
using namespace std::string_literals;
using testing::HasSubstr;
using testing::ThrowsMessage;

std::string repeated(const std::string& text, int times) {
  std::string result;
  while (times-- > 0) result += text;
  return result;
}

std::string with_document(const std::string& xml) {
  ZipEntries entries = DocxBuilder("").entries();
  entries.back().bytes = xml;
  return write_zip(entries);
}

// The size that the archive's directory states for its last entry.
std::string with_stated_size(std::string zip, std::uint32_t size) {
  const std::size_t field = zip.rfind("PK\1\2") + 24;
  for (int i = 0; i < 4; ++i) zip[field + i] = static_cast<char>(size >> (8 * i));
  return zip;
}

TEST(Package, RefusesABadFileForItsTrueReason) {
  const std::string good = DocxBuilder(paragraph("正文")).bytes();
  std::string attributes;
  for (int i = 0; i <= MAX_ATTRIBUTES_OF_ELEMENT; ++i) attributes += " a" + std::to_string(i) + " = ''";
  const std::pair<std::string, const char*> cases[] = {
      {"", "空的"},
      {"%PDF-1.7", "不是有效的 Word"},
      {"\xD0\xCF\x11\xE0 WordDocument", "旧版"},
      {"\xD0\xCF\x11\xE0 E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0"s, "已加密"},
      {good.substr(0, good.size() / 2), "不完整"},
      {with_stated_size(good, 10), "已损坏"},
      {with_stated_size(good, MAX_UNPACKED_BYTES + 1), "过大"},
      {DocxBuilder("").part("word/Document.xml", "header", "<a/>").bytes(), "重名"},
      {with_document(""), "缺少 word/document.xml"},
      {with_document("<workbook/>"), "不是 Word 文档"},
      {with_document("<a><b></a>"), "格式有误"},
      {with_document("<!DOCTYPE a [<!ENTITY e SYSTEM 'file:///etc/passwd'>]><a>&e;</a>"), "DOCTYPE"},
      {with_document(repeated("<a>", 5000) + repeated("</a>", 5000)), "嵌套过深"},
      {with_document("<a" + attributes + "/>"), "过于复杂"},
      {with_document(std::string(MAX_XML_NODES + 1, '<')), "内容过多"},
  };
  for (const auto& refused : cases) {
    EXPECT_THAT([&] { Package{refused.first}; }, ThrowsMessage<InputError>(HasSubstr(refused.second)));
  }
}

TEST(Package, FindsAStrictMainPartByItsRelationship) {
  ZipEntries entries = DocxBuilder("").entries();
  entries[1].bytes.replace(entries[1].bytes.find("word/document.xml"), 17, "/Text/./main.xml");
  entries.back() = {"text/main.xml",
                    "<document xmlns='http://purl.oclc.org/ooxml/wordprocessingml/main'>"
                    "<body><p><r><t>正文</t></r></p></body></document>"};
  EXPECT_EQ(to_utf8(plain_text(write_zip(entries))), "正文");
}

TEST(PlainText, IsWhatAReaderSees) {
  const std::string changed = run("B") + "<w:del><w:r><w:delText>旧</w:delText></w:r></w:del><w:ins>" +
                              run("新") + "</w:ins><w:r><w:instrText>QUOTE 域</w:instrText></w:r>";
  const std::string bytes = DocxBuilder(paragraph("A") + paragraph("") + paragraph_of(changed) +
                                        table({{"甲", "", "乙"}, {"1", "2", "3"}}))
                                .story("footer", paragraph("页脚"))
                                .bytes();
  EXPECT_EQ(to_utf8(plain_text(bytes)), "A\n\nB新\n甲\t\t乙\n1\t2\t3\n页脚");
}

}  // namespace
}  // namespace velmora::wordml
