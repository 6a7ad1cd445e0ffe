/*
 * Decides what the file dialogs and hints offer, and whether a chosen file may go on. Filters and
 * hints look at the platform alone, while reject_doc_if_unsupported also looks for a converter on
 * a Mac. A Mac without one therefore still offers .doc, and the refusal comes once a file is
 * chosen. The extension lists build on one another, so a change to the Word list reaches the
 * review and document lists too.
 */
#include "jobs/msword_gate.h"

#include "doc/convert/macos_converters.h"
#include "doc/convert/word97_to_ooxml.h"

namespace velmora::jobs {

using convert::Platform;

bool word97_to_ooxml_supported(const Machine& machine) {
  return machine.platform != Platform::Other;
}

std::string word_open_file_filter(const Machine& machine) {
  return word97_to_ooxml_supported(machine) ? "Word 文件 (*.docx *.doc)" : "Word 文件 (*.docx)";
}

std::string review_open_file_filter(const Machine& machine) {
  return word97_to_ooxml_supported(machine) ? "合同文件 (*.docx *.doc *.pdf)" : "合同文件 (*.docx *.pdf)";
}

std::string document_open_file_filter(const Machine& machine) {
  return word97_to_ooxml_supported(machine) ? "文档 (*.docx *.doc *.pdf)" : "文档 (*.docx *.pdf)";
}

std::string word_formats_hint(const Machine& machine) {
  return word97_to_ooxml_supported(machine) ? "支持 .docx, .doc 格式"
                                            : "支持 .docx 格式（.doc 请先另存为 .docx）";
}

std::string review_formats_hint(const Machine& machine) {
  return word97_to_ooxml_supported(machine)
             ? "支持 .docx, .doc, .pdf（PDF 需有文字层，不支持扫描件）"
             : "支持 .docx, .pdf（.doc 请先另存为 .docx；PDF 需有文字层，不支持扫描件）";
}

std::string document_formats_hint(const Machine& machine) {
  return review_formats_hint(machine);
}

std::vector<std::string> word_upload_extensions() {
  return {".doc", ".docx"};
}

std::vector<std::string> review_upload_extensions() {
  std::vector<std::string> extensions = word_upload_extensions();
  extensions.emplace_back(".pdf");
  return extensions;
}

std::vector<std::string> document_upload_extensions() {
  return review_upload_extensions();
}

std::string unsupported_doc_message(const Machine& machine) {
  if (machine.platform == Platform::MacOs) return convert::macos_no_converter_message();
  return "当前系统不支持将 .doc 转为 .docx。\n\n"
         "请先在 Microsoft Word、WPS 或 LibreOffice 中将文件另存为 .docx，再选择该 .docx 文件。\n\n"
         "（.doc 自动转换支持 Windows 与 macOS。）";
}

// The cheap tests come first, so a Mac is searched for Pages or Word only when the file is a .doc.
// The suffix is compared in lower case, which catches "A.DOC" as well.
std::optional<std::string> reject_doc_if_unsupported(const Path& path, const Machine& machine) {
  if (lower_case_suffix(path) != ".doc" || machine.platform == Platform::Windows) return std::nullopt;
  if (machine.platform == Platform::MacOs &&
      (convert::macos_pages_installed(machine) || convert::macos_word_installed(machine))) {
    return std::nullopt;
  }
  return unsupported_doc_message(machine);
}

// The limit itself is allowed: with the defaults 52,428,800 bytes pass and one more is refused.
// max_mb only feeds the message, so a caller who changes max_bytes must change both.
std::optional<std::string> reject_if_file_too_large(const Path& path, std::uintmax_t max_bytes, int max_mb) {
  // Asking for the size of a folder may fail, and the user would then read that the file may not
  // exist.
  if (is_folder(path)) return std::nullopt;
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  // Must precede the comparison: on failure the size is the largest possible number, and a missing
  // file would be called too large.
  if (error) return "无法读取文件大小，请确认文件是否存在。";
  if (size > max_bytes) return "单文件不能超过 " + std::to_string(max_mb) + " MB，请压缩或拆分后再试。";
  return std::nullopt;
}

}  // namespace velmora::jobs
