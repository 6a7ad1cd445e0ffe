// A .docx in memory: its parts, their relationships and their content types.
#pragma once

#include <map>
#include <optional>

#include "doc/wordml/xml.h"
#include "doc/wordml/zip_archive.h"

namespace velmora::wordml {

// Of all parsed parts together, counted as tags and attributes; about 3,000 densely formatted pages.
inline constexpr std::size_t MAX_XML_NODES = 10'000'000;

struct Relationship {
  Node element;
  std::string kind;  // the last word of its type, such as "comments", which the strict form shares
  std::string part;  // empty when it leads out of the package
};

// Parts are named without a leading slash, in any case; "" stands for the package itself as the source of
// relationships. XML is parsed on first use. Whatever is wrong with the file throws InputError. For one
// thread at a time.
class Package {
public:
  explicit Package(std::string_view bytes);

  // Where the package's relationship says that the document is; usually "word/document.xml".
  const std::string& main_part() const { return main_part_; }
  bool is_strict() { return root(main_part_).uri() == NS_W_STRICT; }
  // The main part first, then the others in the order of the archive.
  std::vector<std::string> parts() const;
  bool has(std::string_view part) const;
  std::string content_type(std::string_view part) const;

  // False when the part is missing or empty.
  Node root(std::string_view part);
  // Whether the part is markup of the document, and not a picture or another opaque file.
  bool is_xml(std::string_view part) const;
  // The roots of all such parts, in the order of parts().
  std::vector<Node> roots();
  void remove_xml_comments();

  std::vector<Relationship> relationships(std::string_view source);
  // The part that the first relationship of this kind leads to.
  std::optional<std::string> related_part(std::string_view source, std::string_view kind);
  // `target` is relative to the source's folder.
  void add_relationship(std::string_view source, std::string_view kind, std::string_view target);

  // Replaces a part, or adds it as the last one. Nodes of its earlier content must no longer be used.
  void put(std::string_view part, std::string bytes);
  void declare_content_type(std::string_view part, std::string_view type);
  // Removes a part with its content type and all relationships from and to it.
  void remove(std::string_view part);

  // Parts in which nothing was changed keep their bytes.
  std::string save() const;

private:
  struct Part : ZipEntry {
    std::unique_ptr<XmlDocument> xml;
    bool removed = false;
  };

  Part* find(std::string_view part);
  void index_content_types();

  std::vector<Part> parts_;
  std::map<std::string, std::size_t> index_;   // by the name's key
  std::map<std::string, Node> content_types_;  // by that key, or by an extension with its dot
  std::string main_part_;
  std::size_t nodes_ = 0;
};

// The folder of a part with its closing slash: "word/".
std::string folder_of(std::string_view part);

}  // namespace velmora::wordml
