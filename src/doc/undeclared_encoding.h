// Links and PDF strings whose bytes do not say how they are encoded. Chinese programs write UTF-8 or GBK
// there.
#pragma once

#include <optional>
#include <string_view>

#include "base/text.h"

namespace velmora {

// Nothing when the bytes are ill-formed in both.
std::optional<Text> decode_undeclared(std::string_view bytes);

// 张三.doc for both %E5%BC%A0%E4%B8%89.doc and %D5%C5%C8%FD.doc.
Text without_percent_escapes(TextView link);

}  // namespace velmora
