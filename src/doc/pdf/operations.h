// The operators of a content stream, each with its operands and its place in the stream.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "base/text.h"
#include "doc/pdf/document.h"

namespace velmora::pdf {

struct Operation {
  std::string keyword;
  Range source;  // the bytes of the operands and the keyword
  std::vector<float> numbers;
  std::string name;                                     // the first name among the operands
  std::vector<std::variant<std::string, float>> shown;  // a string, or the strings and numbers of an array
  Owned<pdf_obj> properties;                            // a dictionary written in place

  // 0 when there are fewer operands.
  float number(std::size_t index) const { return index < numbers.size() ? numbers[index] : 0; }
  fz_matrix matrix() const { return {number(0), number(1), number(2), number(3), number(4), number(5)}; }
};

// An inline image is one operation, "BI". What is no operand or operator is passed over, as viewers do.
class OperationReader {
public:
  // All three must outlive the reader.
  OperationReader(const Document& document, std::string_view bytes, pdf_obj* resources);
  OperationReader(const OperationReader&) = delete;
  OperationReader& operator=(const OperationReader&) = delete;

  // False at the end of the stream.
  bool next(Operation& operation);

private:
  Offset position() const;
  void skip_inline_image();

  const Document& document_;
  std::string_view bytes_;
  pdf_obj* resources_;
  Owned<fz_stream> stream_;
  pdf_lexbuf token_;
  Owned<pdf_lexbuf> token_storage_;
};

// A number as content streams write it, which is never with an exponent; and six of them.
std::string number_text(float value);
std::string matrix_text(const fz_matrix& matrix);
std::string hex_digits(std::string_view bytes);

}  // namespace velmora::pdf
