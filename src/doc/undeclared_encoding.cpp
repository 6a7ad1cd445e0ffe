/*
 * Decodes bytes of unstated encoding by trying UTF-8 before GB18030, because Chinese text in UTF-8
 * can often pass as GB18030 but seldom the reverse.
 */
#include "doc/undeclared_encoding.h"

#include <QByteArray>

namespace velmora {

std::optional<Text> decode_undeclared(std::string_view bytes) {
  const auto text = decode(bytes, "UTF-8");
  return text ? text : decode(bytes, "GB18030");
}

Text without_percent_escapes(TextView link) {
  const std::string bytes =
      QByteArray::fromPercentEncoding(QByteArray::fromStdString(to_utf8(link))).toStdString();
  return decode_undeclared(bytes).value_or(from_utf8(bytes));
}

}  // namespace velmora
