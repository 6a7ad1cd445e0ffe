/*
 * Extracts text through MuPDF's structured text: each page is printed into a memory buffer and
 * decoded from UTF-8, and the whole text is these pages joined.
 */
#include "doc/pdf/plain_text.h"

#include "doc/pdf/document.h"

namespace velmora::pdf {

Text plain_text(std::string_view bytes) {
  return join(plain_text_by_page(bytes), U"\n");
}

std::vector<Text> plain_text_by_page(std::string_view bytes) {
  const Document document(bytes);
  std::vector<Text> pages;
  for (int index = 0; index < document.page_count(); ++index) {
    const auto page = document.structured_text(index);
    const auto text = document.make(fz_drop_buffer, fz_new_buffer, std::size_t{1024});
    const auto output = document.make(fz_drop_output, fz_new_output_with_buffer, text.get());
    document.call(fz_print_stext_page_as_text, output.get(), page.get());
    // Flushes what the output still holds back; the buffer is complete only after this.
    document.call(fz_close_output, output.get());
    // MuPDF ends each block with an empty line.
    pages.push_back(
        replace_all(from_utf8({reinterpret_cast<const char*>(text->data), text->len}), U"\n\n", U"\n"));
  }
  return pages;
}

}  // namespace velmora::pdf
