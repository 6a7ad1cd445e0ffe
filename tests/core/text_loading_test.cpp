/*
 * Checks the decoding of text files by trial of encodings, and the line endings that result.
 */
#include "core/text_loading.h"

#include <gtest/gtest.h>

#include "base/error.h"

namespace velmora {
namespace {

TEST(TextLoading, TriesUtf8AndThenTheChineseEncodings) {
  const TemporaryFolder folder;
  const auto load = [&](std::string_view bytes) {
    write_file_atomically(folder.path() / "a.txt", bytes);
    return to_utf8(read_txt_with_fallback(folder.path() / "a.txt"));
  };
  // A byte order mark is kept, and a lone \r also becomes a line break. The last case needs the
  // four-byte form of GB18030.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"", ""},
      {"\uFEFF甲\r\n乙\r\r\n", "\uFEFF甲\n乙\n\n"},
      {"\xBA\xCF\xCD\xAC", "合同"},
      {"\xBA\xCF\x95\x32\x82\x36", "合𠀀"},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(load(bytes), text);
  // UTF-16 and a character cut in half are refused, not guessed at.
  for (const char* bytes : {"\xFF\xFE\x08\x54\x0C\x54", "\xBA"}) EXPECT_THROW(load(bytes), InputError);
}

}  // namespace
}  // namespace velmora
