/*
 * Checks a conversion request, runs the platform's converters in order of preference until one
 * succeeds, and words the error when none does. The paths are normalized first, so that the checks
 * and the converters all see the same ones. run_chain returns nothing on success and a
 * ChainFailure otherwise; its `tried` tells a machine without converters from one where they
 * failed. Requests that cannot be served throw InputError before any converter starts or the
 * output is touched.
 */
#include "doc/convert/word97_to_ooxml.h"

#include <QDir>
#include <span>

#include "base/error.h"
#include "base/qt_text.h"
#include "doc/convert/com_converters.h"
#include "doc/convert/libreoffice.h"
#include "doc/convert/macos_converters.h"

namespace velmora::convert {
namespace {

namespace fs = std::filesystem;

constexpr const char* NO_CONVERTERS_MSG =
    "未检测到可用的文档转换工具。请安装以下软件之一：\n\n"
    "Microsoft Word 2007 或更高版本（含 Office 365）\n"
    "LibreOffice 6.0 或更高版本（推荐 7.x）\n"
    "注：WPS Office 因 COM 接口不稳定，不建议作为唯一依赖。";
constexpr const char* MAC_NO_CONVERTERS_MSG =
    "当前系统未检测到可用的文档转换工具。\n\n"
    "请安装以下软件之一:\n"
    "1. Apple Pages（App Store 免费下载，推荐）\n"
    "2. Microsoft Word for Mac\n"
    "3. LibreOffice: brew install --cask libreoffice\n\n"
    "或手动将 .doc 文件另存为 .docx 后再处理。";
constexpr const char* MAC_ADVICE =
    "\n\n"
    "建议解决方案:\n"
    "1. 确认 .doc 文件没有密码保护且能在 Pages/Word 中正常打开\n"
    "2. 安装 LibreOffice 作为备选转换工具: brew install --cask libreoffice\n"
    "3. 手动将 .doc 文件另存为 .docx 后再处理";
constexpr const char* UNSUPPORTED_PLATFORM_MSG =
    "当前系统不支持 .doc 转换。\n\n"
    "请先将文件另存为 .docx（.doc 自动转换支持 Windows 与 macOS）。";

// `convert` returns false when the converter is not installed.
struct Converter {
  // Named to the user in the list of what was tried.
  const char* name;
  // Heads the log entry of a failure.
  const char* stage;
  bool (*convert)(const Machine&, const Conversion&);
};

// Joins a check and a converter into one function that fits Converter. False stands for a missing
// converter only, since a failed conversion leaves by exception.
template <auto IsInstalled, auto Convert>
bool if_installed(const Machine& machine, const Conversion& conversion) {
  if (!IsInstalled(machine)) return false;
  Convert(machine, conversion);
  return true;
}

// Not built from if_installed, because the check also finds the path that the conversion needs. A
// LibreOffice that is too old counts as not installed.
bool if_libreoffice_installed(const Machine& machine, const Conversion& conversion) {
  const std::optional<Path> soffice = libreoffice_meets_minimum(machine);
  if (soffice) convert_with_libreoffice(machine, *soffice, conversion);
  return soffice.has_value();
}

constexpr Converter WINDOWS_CHAIN[] = {
    {"Microsoft Word", "Microsoft Word COM 转换", if_installed<word_registered, convert_with_word>},
    {"WPS Office", "WPS Office COM 转换", if_installed<wps_registered, convert_with_wps>},
    {"LibreOffice", "LibreOffice 转换", if_libreoffice_installed},
};
constexpr Converter MACOS_CHAIN[] = {
    {"Pages", "Apple Pages 转换", if_installed<macos_pages_installed, convert_with_pages_macos>},
    {"Microsoft Word", "Microsoft Word (macOS) 转换",
     if_installed<macos_word_installed, convert_with_word_macos>},
    {"LibreOffice", "LibreOffice (macOS) 转换", if_libreoffice_installed},
};

struct ChainFailure {
  std::string tried;  // empty when no converter is installed
  std::string last_error;
};

std::optional<ChainFailure> run_chain(std::span<const Converter> chain, const Machine& machine,
                                      const Conversion& conversion) {
  std::error_code error;
  fs::create_directories(conversion.output.parent_path(), error);
  if (error) throw Error("无法创建文件夹：" + path_to_utf8(conversion.output.parent_path()));
  // An older file at this place could otherwise pass for the result of a converter that wrote
  // nothing.
  remove_output(conversion.output);
  ChainFailure failure;
  for (const Converter& converter : chain) {
    try {
      // The first success ends the chain. False moves on without adding to `tried`.
      if (converter.convert(machine, conversion)) return std::nullopt;
    } catch (const Error& attempt) {
      // When Word and LibreOffice have failed, this reads "Microsoft Word, LibreOffice".
      failure.tried.append(failure.tried.empty() ? "" : ", ").append(converter.name);
      failure.last_error = attempt.what();
      log_failure(converter.stage, failure.last_error);
      // Gives the next converter a clean start, and leaves no partial file after the last.
      remove_output(conversion.output);
    }
  }
  // Also reached when nothing is installed, with both strings empty.
  return failure;
}

Path normalized(Path path) {
  // "~/a.doc" becomes a.doc in the home folder. Only a first component that is exactly "~" counts,
  // so "~name/a.doc" stays as it is.
  if (!path.empty() && *path.begin() == "~")
    path = path_from_qstring(QDir::homePath()) / path.lexically_relative("~");
  std::error_code error;
  // Resolves links in the part of the path that exists, and so also accepts an output that is not
  // there yet.
  const Path resolved = fs::weakly_canonical(fs::absolute(path, error), error);
  return error ? path : resolved;
}

}  // namespace

void convert_word97_to_ooxml(const Path& input_path, const Path& output_path, const Machine& machine) {
  const Conversion conversion{normalized(input_path), normalized(output_path)};
  // Compared in lower case, so "REPORT.DOC" is accepted.
  if (lower_case_suffix(conversion.input) != ".doc") {
    const Path suffix = conversion.input.extension();
    // For a name that ends in a dot, extension() yields "."; the message shows this as no suffix
    // at all.
    throw InputError("仅支持 .doc 输入，收到: '" + (suffix == "." ? "" : path_to_utf8(suffix)) + "'");
  }
  if (!is_file(conversion.input)) throw InputError("找不到文件：" + path_to_utf8(conversion.input));
  if (machine.platform == Platform::Other) throw InputError(UNSUPPORTED_PLATFORM_MSG);
  std::error_code ignored;
  // Compares the files themselves, so a second link to the input is caught too. This must come
  // before run_chain, which deletes the output and would delete the source with it. When the
  // output does not exist, the call fails and yields false, which is the wanted answer.
  if (fs::equivalent(conversion.input, conversion.output, ignored))
    throw InputError("输出文件不能与源文件相同。");

  const bool on_mac = machine.platform == Platform::MacOs;
  const std::optional<ChainFailure> failure =
      run_chain(on_mac ? MACOS_CHAIN : WINDOWS_CHAIN, machine, conversion);
  if (!failure) return;
  // An empty `tried` means that no converter was installed, so the user is told what to install.
  if (failure->tried.empty()) throw Error(on_mac ? MAC_NO_CONVERTERS_MSG : NO_CONVERTERS_MSG);
  if (!on_mac) throw Error(failure->last_error);
  throw Error(".doc 转换失败（已尝试: " + failure->tried + "）。\n\n错误详情: " + failure->last_error +
              MAC_ADVICE);
}

std::string macos_no_converter_message() {
  return MAC_NO_CONVERTERS_MSG;
}

}  // namespace velmora::convert
