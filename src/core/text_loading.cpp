#include "core/text_loading.h"

#include "base/error.h"

namespace velmora {

Text read_txt_with_fallback(const Path& path) {
  const std::string bytes = read_file(path);
  // ICU's GBK takes the byte FF for a private character, and would so let UTF-16 pass.
  if (bytes.find('\xFF') == std::string::npos) {
    for (const char* encoding : {"UTF-8", "GBK", "GB18030"}) {
      if (const auto text = decode(bytes, encoding))
        return replace_all(replace_all(*text, U"\r\n", U"\n"), U"\r", U"\n");
    }
  }
  throw InputError("无法识别该文本文件的编码，请另存为 UTF-8 后再试（txt: unsupported encoding）。");
}

}  // namespace velmora
