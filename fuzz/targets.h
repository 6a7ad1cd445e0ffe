// What the fuzzer calls with each input, and what the tests replay its findings through. A target returns
// when the input was served or soundly refused. Any exception that leaves it is a fault of ours.
#pragma once

#include <stdexcept>
#include <string_view>

#include "base/text.h"

namespace velmora::fuzz {

// The whole pipeline. A line with tabs is a row of a table.
void mask_text(std::string_view input);
// Both readers of a model's reply, and what is done with the findings and opinions in it.
void read_reply(std::string_view input);

// The masker, the block reader and the writer of opinions, on the bytes of a file.
void process_docx(std::string_view input);
void process_pdf(std::string_view input);

// The same on a sound file around the input, which form feeds cut into sections.
// The body, then further parts, each after a line with its name and perhaps that of its root element.
void process_docx_markup(std::string_view input);
// The content of a page and of the form /X, then entries of the page, the resources and the catalog.
void process_pdf_content(std::string_view input);

struct Target {
  std::string_view name;  // also that of its folder in corpus/
  void (*run)(std::string_view input);
};

inline constexpr Target TARGETS[] = {
    {"text", mask_text},    {"reply", read_reply},
    {"docx", process_docx}, {"docx_markup", process_docx_markup},
    {"pdf", process_pdf},   {"pdf_content", process_pdf_content},
};

inline void require(bool kept, const char* promise) {
  if (!kept) throw std::logic_error(promise);
}

// A mutation that cuts a character in two deletes it.
inline Text whole_characters(std::string_view input) {
  return remove_chars(from_utf8(input), U"\uFFFD");
}

}  // namespace velmora::fuzz
