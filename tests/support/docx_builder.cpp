/*
 * Builds small Word packages out of XML strings. The free functions nest runs in paragraphs and
 * paragraphs in tables; DocxBuilder takes the finished body and collects further parts, content
 * types and relationships, from which entries() writes the package's index files. Relationship ids
 * follow from the order in which parts and links were added. For checking results, docx_part reads
 * one part out of a finished package.
 */
#include "support/docx_builder.h"

#include "doc/wordml/namespaces.h"

namespace velmora::test {
namespace {

const std::string SCHEMAS = "http://schemas.openxmlformats.org/";

// Nothing is escaped here. The attributes follow the name directly, so they must begin with a
// blank.
std::string element(const std::string& name, std::string_view content, const std::string& attributes = {}) {
  return "<" + name + attributes + ">" + std::string(content) + "</" + name + ">";
}

// An empty prefix declares the default namespace, xmlns="..."; "w" gives xmlns:w="...".
std::string declaration(const std::string& prefix, const std::string& uri) {
  return " xmlns" + (prefix.empty() ? "" : ":" + prefix) + "=\"" + uri + "\"";
}

// Gives the attributes without an Id, which is known only when the whole list is written.
std::string relationship(std::string_view kind, std::string_view target) {
  return " Type=\"" + SCHEMAS + "officeDocument/2006/relationships/" + std::string(kind) + "\" Target=\"" +
         std::string(target) + "\"";
}

std::string relationships_xml(const std::vector<std::string>& relationships) {
  std::string content;
  int number = 0;
  for (const std::string& attributes : relationships) {
    // The first entry becomes rId1. A body that refers to an id therefore depends on the order of
    // the part(), story() and link() calls.
    content += "<Relationship Id=\"rId" + std::to_string(++number) + "\"" + attributes + "/>";
  }
  return element("Relationships", content, declaration("", wordml::NS_REL));
}

// Part names in the content types begin with a slash, which the names of the zip entries lack.
std::string override_xml(const std::string& name, const std::string& kind) {
  return "<Override PartName=\"/" + name +
         "\" ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml." + kind +
         "+xml\"/>";
}

}  // namespace

std::string run(std::string_view text, std::string_view properties) {
  // The properties have to come before the text in a run. Without xml:space="preserve", blanks at
  // the ends of the text could be lost.
  return element("w:r", (properties.empty() ? "" : element("w:rPr", properties)) +
                            element("w:t", text, " xml:space=\"preserve\""));
}

std::string paragraph(std::string_view text) {
  // An empty text gives a paragraph without runs, not one with an empty run.
  return paragraph_of(text.empty() ? "" : run(text));
}

std::string paragraph_of(std::string_view runs) {
  return element("w:p", runs);
}

std::string table(const std::vector<std::vector<std::string>>& rows) {
  std::string content;
  for (const auto& row : rows) {
    std::string cells;
    // A cell that begins with '<' is taken as finished XML, such as several paragraphs. Other text
    // is wrapped, because a cell must contain a paragraph.
    for (const std::string& cell : row)
      cells += element("w:tc", cell.starts_with('<') ? cell : paragraph(cell));
    content += element("w:tr", cells);
  }
  return element("w:tbl", content);
}

std::string xml_root(std::string_view name, std::string_view content) {
  // The prefixes are declared on every root, used or not, since a parser that knows namespaces
  // rejects an undeclared one.
  return element(std::string(name), content,
                 declaration("w", wordml::NS_W) + declaration("w14", wordml::NS_W14) +
                     declaration("w15", wordml::NS_W15) +
                     declaration("r", SCHEMAS + "officeDocument/2006/relationships") +
                     declaration("m", SCHEMAS + "officeDocument/2006/math") +
                     declaration("a", SCHEMAS + "drawingml/2006/main") +
                     declaration("c", SCHEMAS + "drawingml/2006/chart") +
                     declaration("wp", SCHEMAS + "drawingml/2006/wordprocessingDrawing") +
                     declaration("mc", SCHEMAS + "markup-compatibility/2006") +
                     declaration("v", "urn:schemas-microsoft-com:vml") +
                     declaration("o", "urn:schemas-microsoft-com:office:office"));
}

DocxBuilder::DocxBuilder(std::string_view body)
    : parts_{{"word/document.xml", xml_root("w:document", element("w:body", body))}},
      overrides_(override_xml("word/document.xml", "document.main")),
      package_relationships_{relationship("officeDocument", "word/document.xml")} {}

// Adds no content type of its own: unless story() has added an override, the part falls under the
// default for its extension.
DocxBuilder& DocxBuilder::part(const std::string& name, std::string_view kind, std::string bytes) {
  parts_.push_back({name, std::move(bytes)});
  if (name.starts_with("word/")) {
    // Targets are relative to the folder of the document, so word/media/a.png is linked as
    // media/a.png.
    document_relationships_.push_back(relationship(kind, name.substr(name.find('/') + 1)));
  } else {
    package_relationships_.push_back(relationship(kind, name));
  }
  return *this;
}

DocxBuilder& DocxBuilder::story(const std::string& kind, std::string_view content) {
  const std::string name = "word/" + kind + ".xml";
  overrides_ += override_xml(name, kind);
  // The roots of headers and footers have short names of their own; for the other kinds the root
  // is named after the kind, as in w:footnotes.
  return part(name, kind,
              xml_root(kind == "header"   ? "w:hdr"
                       : kind == "footer" ? "w:ftr"
                                          : "w:" + kind,
                       content));
}

DocxBuilder& DocxBuilder::link(std::string_view target) {
  // Without the external mode, the target would be looked up as a part of the package.
  document_relationships_.push_back(relationship("hyperlink", target) + " TargetMode=\"External\"");
  return *this;
}

wordml::ZipEntries DocxBuilder::entries() const {
  const std::string defaults =
      R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
      R"(<Default Extension="xml" ContentType="application/xml"/>)"
      R"(<Default Extension="png" ContentType="image/png"/>)";
  // Built anew on each call, so the builder can be extended and written again. The document's
  // relationships file is there even when it lists nothing.
  wordml::ZipEntries entries{
      {"[Content_Types].xml", element("Types", defaults + overrides_, declaration("", wordml::NS_CT))},
      {"_rels/.rels", relationships_xml(package_relationships_)},
      {"word/_rels/document.xml.rels", relationships_xml(document_relationships_)}};
  entries.insert(entries.end(), parts_.begin(), parts_.end());
  return entries;
}

std::string docx_part(std::string_view docx_bytes, std::string_view name) {
  // The first entry of that name wins. A part without content and a missing part look the same to
  // the caller.
  for (const wordml::ZipEntry& entry : wordml::read_zip(docx_bytes)) {
    if (entry.name == name) return entry.bytes;
  }
  return {};
}

}  // namespace velmora::test
