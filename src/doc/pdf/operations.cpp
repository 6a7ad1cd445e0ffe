/*
 * Splits a content stream into operations with MuPDF's lexer, and writes numbers, matrices and
 * bytes as streams spell them. next() collects operands until a keyword completes the operation.
 * The lexer, the dictionary parser and the skipping of inline images all move the same stream_,
 * and the first two overwrite token_, so values are copied out of it before the next read.
 */
#include "doc/pdf/operations.h"

#include <QByteArray>
#include <array>
#include <charconv>
#include <cmath>

namespace velmora::pdf {
namespace {

constexpr std::size_t MAX_NUMBER_OPERANDS = 32;

}  // namespace

OperationReader::OperationReader(const Document& document, std::string_view bytes, pdf_obj* resources)
    : document_(document),
      bytes_(bytes),
      resources_(resources),
      stream_(document.open_bytes(bytes)),
      token_storage_(&token_, {document.context(), pdf_lexbuf_fin}) {
  // token_storage_ points at token_ inside this object; its deleter frees the buffer that a long
  // token has made grow.
  pdf_lexbuf_init(document.context(), &token_, PDF_LEXBUF_SMALL);
}

Offset OperationReader::position() const {
  return fz_tell(document_.context(), stream_.get());
}

bool OperationReader::next(Operation& operation) {
  // This is where the operation before ended, so white space in between belongs to the source of
  // this one.
  operation.source.start = position();
  operation.numbers.clear();
  operation.name.clear();
  operation.shown.clear();
  operation.properties.reset();
  bool in_array = false;
  while (true) {
    const pdf_token kind = document_.call(pdf_lex, stream_.get(), &token_);
    switch (kind) {
      case PDF_TOK_EOF:
        return false;
      case PDF_TOK_OPEN_ARRAY:
      case PDF_TOK_CLOSE_ARRAY:
        in_array = kind == PDF_TOK_OPEN_ARRAY;
        break;
      case PDF_TOK_INT:
      case PDF_TOK_REAL: {
        const float value = kind == PDF_TOK_INT ? static_cast<float>(token_.i) : token_.f;
        // [(A) -120 (B)] TJ fills `shown` with A, -120 and B, and leaves `numbers` empty.
        if (in_array) operation.shown.emplace_back(value);
        if (!in_array && operation.numbers.size() < MAX_NUMBER_OPERANDS) operation.numbers.push_back(value);
        break;
      }
      case PDF_TOK_STRING:
        operation.shown.emplace_back(std::string(token_.scratch, token_.len));
        break;
      case PDF_TOK_NAME:
        if (operation.name.empty()) operation.name = token_.scratch;
        break;
      case PDF_TOK_OPEN_DICT:
        operation.properties =
            document_.make(pdf_drop_obj, pdf_parse_dict, document_.get(), stream_.get(), &token_);
        break;
      case PDF_TOK_KEYWORD:
        operation.keyword = token_.scratch;
        if (operation.keyword == "BI") skip_inline_image();
        operation.source.end = position();
        return true;
      default:
        break;
    }
  }
}

// Only decoding the image tells where its data ends.
void OperationReader::skip_inline_image() {
  const auto header = document_.make(pdf_drop_obj, pdf_parse_dict, document_.get(), stream_.get(), &token_);
  // After ID comes a single white-space character, or CR and LF; anything further is already image
  // data.
  const Offset data = position() + (bytes_.substr(position()).starts_with("\r\n") ? 2 : 1);
  document_.call(fz_seek, stream_.get(), data, SEEK_SET);
  document_.make(fz_drop_image, pdf_load_inline_image, document_.get(), resources_, header.get(),
                 stream_.get());

  // Searching from behind the decoded data passes over an EI among the image bytes. If no closing
  // EI follows, the rest of the stream is skipped.
  std::size_t end = bytes_.find("EI", position());
  const auto is_token = [&] {
    return end + 2 == bytes_.size() || is_one_of(bytes_[end + 2], U" \t\r\n\f</");
  };
  while (end != std::string_view::npos && !is_token()) end = bytes_.find("EI", end + 1);
  document_.call(fz_seek, stream_.get(), end == std::string_view::npos ? bytes_.size() : end + 2, SEEK_SET);
}

std::string number_text(float value) {
  if (!std::isfinite(value) || std::abs(value) < 1e-7F) return "0";
  // Enough for the fixed form: a float has at most 39 digits before the point, and the cut at 1e-7
  // limits the zeros behind it. So 0.5 gives 0.5, and 1e-9 gives 0.
  std::array<char, 64> digits;
  return {digits.data(),
          std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed).ptr};
}

std::string matrix_text(const fz_matrix& matrix) {
  // The space after the last number lets an operator follow directly.
  std::string text;
  for (const float value : {matrix.a, matrix.b, matrix.c, matrix.d, matrix.e, matrix.f}) {
    text += number_text(value) + ' ';
  }
  return text;
}

std::string hex_digits(std::string_view bytes) {
  return QByteArray(bytes.data(), std::ssize(bytes)).toHex().toStdString();
}

}  // namespace velmora::pdf
