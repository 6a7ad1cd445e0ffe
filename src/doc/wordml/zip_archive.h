// The container of a Word package or of a model, in memory.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::wordml {

inline constexpr std::size_t MAX_ZIP_ENTRIES = 10'000;
inline constexpr std::size_t MAX_UNPACKED_BYTES = std::size_t{400} << 20;

struct ZipEntry {
  std::string name;  // a folder's ends in "/"
  std::string bytes;
  bool is_link = false;  // as read; no link is ever written

  friend bool operator==(const ZipEntry&, const ZipEntry&) = default;
};
using ZipEntries = std::vector<ZipEntry>;

// All entries in their order. Throws InputError, which tells an encrypted file, an old binary one, a
// truncated one and one past the limits apart.
ZipEntries read_zip(std::string_view bytes);

// Deflated, and stamped with the present time.
std::string write_zip(const ZipEntries& entries);

}  // namespace velmora::wordml
