// Files and folders. Failures throw Error with a message that names the file.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace velmora {

using Path = std::filesystem::path;

Path path_from_utf8(std::string_view text);
std::string path_to_utf8(const Path& path);

// ".docx" for 合同.DOCX; empty for a name without a suffix, such as ".doc".
std::string lower_case_suffix(const Path& path);

// False also when the path cannot be examined.
bool is_file(const Path& path);
bool is_folder(const Path& path);

std::string read_file(const Path& file);

enum class Access { Usual, OwnerOnly };

// Afterwards `file` holds either all of `bytes` or what it held before.
void write_file_atomically(const Path& file, std::string_view bytes, Access access = Access::Usual);

// Creates `folder` if need be, and closes it to other users.
void ensure_private_folder(const Path& folder);

// A new owner-only folder under the temporary folder, removed with all it holds when this object dies.
class TemporaryFolder {
public:
  // `prefix` begins its name.
  explicit TemporaryFolder(std::string_view prefix = "velmora-");
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const Path& path() const { return path_; }

  // Removes this user's folders of the same prefix that are over an hour old, which a killed process left.
  void remove_abandoned_siblings() const;

private:
  Path path_;
};

}  // namespace velmora
