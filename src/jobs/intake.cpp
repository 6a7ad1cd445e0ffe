/*
 * Takes a job's file in and puts its result out: vet_source() refuses unsuitable files,
 * read_as_docx() loads the bytes, and write_beside() stores the output. Vetting has to come first,
 * because read_as_docx() returns anything not named .doc unchanged.
 */
#include "jobs/intake.h"

#include <algorithm>

#include "base/error.h"
#include "core/dir_layout.h"
#include "doc/convert/word97_to_ooxml.h"
#include "doc/liveness_ticker.h"

namespace velmora::jobs {

void vet_source(const Path& source, const std::vector<std::string>& extensions, const Machine& machine) {
  // The system would take such a path only up to the NUL, and so open another file.
  const bool is_whole = source.native().find(Path::value_type{}) == Path::string_type::npos;
  if (!is_whole || !is_file(source)) throw InputError("找不到该文件，请确认文件是否存在。");
  if (std::ranges::find(extensions, lower_case_suffix(source)) == extensions.end()) {
    throw InputError("不支持该文件类型。" + document_formats_hint(machine));
  }
  // Both checks run before the loop starts, and the first refusal in this order is the one
  // reported.
  for (const auto& refusal : {reject_doc_if_unsupported(source, machine), reject_if_file_too_large(source)}) {
    if (refusal) throw InputError(*refusal);
  }
}

std::string read_as_docx(const Path& source, const Machine& machine, const Progress& progress) {
  if (lower_case_suffix(source) != ".doc") return read_file(source);
  const TemporaryFolder folder("velmora-doc-");
  folder.remove_abandoned_siblings();
  const Path converted = folder.path() / "converted.docx";
  run_with_liveness_ticker(progress, 0, 100, "正在将 .doc 转换为 .docx…",
                           [&] { convert::convert_word97_to_ooxml(source, converted, machine); });
  // The bytes are in memory before `folder` goes out of scope.
  return read_file(converted);
}

Path write_beside(const Path& source, std::string_view tag, std::string_view extension,
                  std::string_view bytes) {
  // Unlike /=, += adds no separator: "a.pdf" with "_x" and ".docx" gives "a_x.docx".
  const Path name = (source.stem() += path_from_utf8(tag)) += path_from_utf8(extension);
  // Made absolute first, since a bare file name has no parent path.
  return write_new_file(std::filesystem::absolute(source).parent_path(), name, bytes);
}

}  // namespace velmora::jobs
