// Small Word packages for tests:
//
//   DocxBuilder(paragraph("甲方：张三") + table({{"数量"}, {"12"}})).story("header", paragraph("密")).bytes()
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "doc/wordml/zip_archive.h"

namespace velmora::test {

// `text` is written as it is, so it must be escaped already. `properties` is the content of w:rPr.
std::string run(std::string_view text, std::string_view properties = {});
std::string paragraph(std::string_view text);
std::string paragraph_of(std::string_view runs);
std::string table(const std::vector<std::vector<std::string>>& rows);

// An element that declares the usual prefixes: w, w14, w15, r, m, a, c, wp, mc, v and o.
std::string xml_root(std::string_view name, std::string_view content);

class DocxBuilder {
public:
  explicit DocxBuilder(std::string_view body);

  // A part, and a relationship of this kind to it: from the document when the part lies under word/, and else
  // from the package. The document's relationships are rId1, rId2 and so on.
  DocxBuilder& part(const std::string& name, std::string_view kind, std::string bytes);
  // word/<kind>.xml, for "header", "footer", "footnotes", "comments" or "settings".
  DocxBuilder& story(const std::string& kind, std::string_view content);
  DocxBuilder& link(std::string_view target);

  wordml::ZipEntries entries() const;
  std::string bytes() const { return wordml::write_zip(entries()); }

private:
  wordml::ZipEntries parts_;
  std::string overrides_;
  std::vector<std::string> package_relationships_;
  std::vector<std::string> document_relationships_;
};

// The bytes of one part; empty when there is none.
std::string docx_part(std::string_view docx_bytes, std::string_view name);

}  // namespace velmora::test
