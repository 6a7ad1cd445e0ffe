/*
 * Unpacks a ZIP held in memory into a list of named entries and packs such a list again, through
 * libzip. Reading goes entry by entry against one budget of bytes, and a failure becomes an
 * InputError with its reason; a failure in writing is an Error. Sources are counted by reference:
 * libzip takes over one on success, so the code adds one for its own handle.
 */
#include "doc/wordml/zip_archive.h"

#include <zip.h>

#include <tuple>

#include "base/error.h"
#include "base/handle.h"

namespace velmora::wordml {
namespace {

using namespace std::string_view_literals;
using Archive = Handle<zip_t, zip_discard>;
using Source = Handle<zip_source_t, zip_source_free>;

constexpr char DAMAGED[] = "Word 文档已损坏或不完整，无法打开。";
constexpr char ENCRYPTED[] = "Word 文档已加密，请先在 Word 或 WPS 中取消密码后再试。";
constexpr char TOO_LARGE[] = "Word 文档解压后的内容过大或过多，无法处理。";

constexpr std::string_view COMPOUND_FILE_SIGNATURE = "\xD0\xCF\x11\xE0";
// The name of the stream in which a compound file holds an encrypted package, in UTF-16.
constexpr std::string_view ENCRYPTED_STREAM = "E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e"sv;
constexpr zip_uint32_t DEFLATE_LEVEL = 6;
constexpr zip_uint32_t UNIX_FILE_TYPE = 0170000;
constexpr zip_uint32_t UNIX_LINK = 0120000;

// Asked when the file could not be opened. An encrypted .docx is a compound file like an old .doc,
// and the name of the stream tells the two apart.
const char* why_unreadable(std::string_view bytes) {
  if (bytes.empty()) return "文件是空的，不是有效的 Word 文档。";
  if (bytes.starts_with("PK")) return DAMAGED;
  if (!bytes.starts_with(COMPOUND_FILE_SIGNATURE)) return "文件不是有效的 Word（.docx）文档。";
  if (bytes.find(ENCRYPTED_STREAM) != std::string_view::npos) return ENCRYPTED;
  return "文件实际上是旧版 Word（.doc）等二进制格式，请先在 Word 或 WPS 中另存为 .docx。";
}

Source source_of(std::string_view bytes) {
  // The 0 leaves the bytes with the caller, who must keep them until the archive is done with
  // them.
  return Source(zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr));
}

// The archive takes a share in the source of its own.
Archive open_archive(const Source& source, int flags) {
  Archive archive(source ? zip_open_from_source(source.get(), flags, nullptr) : nullptr);
  if (archive) zip_source_keep(source.get());
  return archive;
}

bool is_link(zip_t* archive, zip_uint64_t index) {
  zip_uint32_t attributes = 0;
  zip_file_get_external_attributes(archive, index, 0, nullptr, &attributes);
  // The upper half holds the Unix mode: 0120777 masked gives 0120000, a link. If the query fails,
  // the zero stands for no link.
  return (attributes >> 16 & UNIX_FILE_TYPE) == UNIX_LINK;
}

ZipEntry read_entry(zip_t* archive, zip_uint64_t index, std::size_t room) {
  zip_stat_t facts;
  if (zip_stat_index(archive, index, 0, &facts) != 0) throw InputError(DAMAGED);
  if (facts.encryption_method != ZIP_EM_NONE) throw InputError(ENCRYPTED);
  // Tested before the buffer is made, so a stated size cannot claim more memory than is left.
  if (facts.size > room) throw InputError(TOO_LARGE);

  // Asking for one byte more has the checksum tested, and shows an entry that lies about its size.
  ZipEntry entry{facts.name, std::string(facts.size + 1, '\0'), is_link(archive, index)};
  const Handle<zip_file_t, zip_fclose> file(zip_fopen_index(archive, index, 0));
  char more = 0;
  if (!file ||
      zip_fread(file.get(), entry.bytes.data(), entry.bytes.size()) != static_cast<zip_int64_t>(facts.size) ||
      zip_fread(file.get(), &more, 1) != 0) {
    throw InputError(DAMAGED);
  }
  entry.bytes.pop_back();
  return entry;
}

void check_written(bool succeeded) {
  if (!succeeded) throw Error("无法生成 Word 文档。");
}

void add_entry(zip_t* archive, const ZipEntry& entry) {
  if (entry.name.ends_with('/')) {
    check_written(zip_dir_add(archive, entry.name.c_str(), ZIP_FL_ENC_UTF_8) >= 0);
    return;
  }
  const Source source = source_of(entry.bytes);
  const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source.get(), ZIP_FL_ENC_UTF_8);
  check_written(index >= 0);
  // A successful add took over the reference, so the handle needs one more. After a failed add the
  // source is still the handle's alone, which is why the check comes first.
  zip_source_keep(source.get());
  check_written(zip_set_file_compression(archive, index, ZIP_CM_DEFLATE, DEFLATE_LEVEL) == 0);
}

}  // namespace

ZipEntries read_zip(std::string_view bytes) {
  const Archive archive = bytes.starts_with("PK") ? open_archive(source_of(bytes), ZIP_RDONLY) : nullptr;
  if (!archive) throw InputError(why_unreadable(bytes));
  const auto count = static_cast<zip_uint64_t>(zip_get_num_entries(archive.get(), 0));
  if (count > MAX_ZIP_ENTRIES) throw InputError(TOO_LARGE);

  ZipEntries entries;
  std::size_t room = MAX_UNPACKED_BYTES;
  for (zip_uint64_t index = 0; index < count; ++index) {
    entries.push_back(read_entry(archive.get(), index, room));
    // The limit is for the sum: after two entries of 100 MiB the third may have 200 MiB.
    room -= entries.back().bytes.size();
  }
  return entries;
}

std::string write_zip(const ZipEntries& entries) {
  const Source target = source_of({});
  Archive archive = open_archive(target, ZIP_TRUNCATE);
  check_written(archive != nullptr);
  for (const ZipEntry& entry : entries) add_entry(archive.get(), entry);
  // The entries' bytes are read and packed here, so they must live until now. After a failure the
  // archive still exists and the handle discards it, hence the check before the release.
  check_written(zip_close(archive.get()) == 0);
  std::ignore = archive.release();  // closing has freed it

  zip_stat_t facts;
  check_written(zip_source_stat(target.get(), &facts) == 0 && zip_source_open(target.get()) == 0);
  std::string bytes(facts.size, '\0');
  check_written(zip_source_read(target.get(), bytes.data(), bytes.size()) == std::ssize(bytes));
  return bytes;
}

}  // namespace velmora::wordml
