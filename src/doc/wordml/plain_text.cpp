/*
 * Reads the visible stories into one text and drops a single final line end, so blank lines inside
 * it stay.
 */
#include "doc/wordml/plain_text.h"

#include "doc/wordml/stories.h"

namespace velmora::wordml {

Text plain_text(std::string_view docx_bytes) {
  Package package(docx_bytes);
  Text text = read_stories(package, Reading::Visible).text.flat().text;
  if (text.ends_with(U'\n')) text.pop_back();
  return text;
}

}  // namespace velmora::wordml
