/*
 * Finds a LibreOffice that is recent enough and converts files through its command line.
 * libreoffice_meets_minimum asks the candidates for their version and returns the program path
 * that the two converting functions expect. convert_into_folder runs the program and leaves its
 * result in the caller's folder; convert_with_libreoffice lends it a temporary folder and copies
 * the result to the output.
 */
#include "doc/convert/libreoffice.h"

#include <QDir>
#include <QUrl>

#include "base/environment.h"
#include "base/error.h"
#include "base/regex.h"

namespace velmora::convert {
namespace {

constexpr int LO_MIN_MAJOR = 6;
constexpr std::chrono::seconds VERSION_TIMEOUT{30};

// LibreOffice 7.6.4.1 60(Build:1)
const Regex RE_NAMED_VERSION{UR"((?i)LibreOffice\s+(\d+)\.(\d+))"};
// 6.4.7
const Regex RE_BARE_VERSION{UR"((\d+)\.(\d+)\.\d+)"};

// The order matters, because the first candidate that tells a version decides: the search path
// comes before the program folders.
std::vector<Path> candidate_soffice_paths(Platform platform) {
  std::vector<Path> candidates;
  // Drops paths that are no file, as well as repeats, so that one program is not started twice. On
  // Windows, paths that differ only in case count as the same.
  const auto add = [&](const Path& path) {
    const auto is_same = [&](const Path& known) {
      const auto sensitivity = platform == Platform::Windows ? Qt::CaseInsensitive : Qt::CaseSensitive;
      return path_to_qstring(known.lexically_normal())
                 .compare(path_to_qstring(path.lexically_normal()), sensitivity) == 0;
    };
    if (is_file(path) && std::ranges::none_of(candidates, is_same)) candidates.push_back(path);
  };
  for (const char* name : {"soffice", "soffice.exe"}) add(find_program(name).value_or(Path()));
  for (const char* variable : {"ProgramFiles", "ProgramFiles(x86)"}) {
    const Path folder = path_from_utf8(environment_value(variable));
    if (folder.empty()) continue;
    for (const QString& name : QDir(folder).entryList({"LibreOffice*"}, QDir::Dirs, QDir::Unsorted)) {
      add(folder / path_from_qstring(name) / "program" / "soffice.exe");
    }
  }
  return candidates;
}

}  // namespace

std::optional<LibreOfficeVersion> parse_libreoffice_version(std::string_view text) {
  const Text said = from_utf8(text);
  for (const Regex* pattern : {&RE_NAMED_VERSION, &RE_BARE_VERSION}) {
    const Match match = pattern->search(said);
    const auto number = [&](int group) {
      // The pattern sets no limit on the digits, so a large number is capped at INT_MAX before the
      // cast.
      return static_cast<int>(std::min<std::int64_t>(parse_integer(match.text(group)).value_or(0), INT_MAX));
    };
    if (match) return LibreOfficeVersion{number(1), number(2)};
  }
  return std::nullopt;
}

std::optional<Path> libreoffice_meets_minimum(const Machine& machine) {
  for (const Path& soffice : candidate_soffice_paths(machine.platform)) {
    const ProcessResult result =
        machine.run({.program = soffice, .arguments = {"--version"}, .timeout = VERSION_TIMEOUT});
    if (result.end == ProcessResult::End::NotStarted || result.end == ProcessResult::End::TimedOut) {
      log_failure("LibreOffice 版本检测 (" + path_to_utf8(soffice) + ")", failure_detail(result));
    }
    if (!result.succeeded()) continue;
    if (const auto version = parse_libreoffice_version(result.output + result.error_output)) {
      // A version that is too old ends the search as well: after a 5.4, a newer program further
      // down the list is not asked.
      return version->major_number >= LO_MIN_MAJOR ? std::optional(soffice) : std::nullopt;
    }
  }
  return std::nullopt;
}

Path convert_into_folder(const Machine& machine, const Path& soffice, const Path& input,
                         const std::string& format, const Path& folder, std::chrono::milliseconds timeout) {
  // The profile option takes a URL, in which a space in the folder's path must be written as %20.
  const QUrl profile = QUrl::fromLocalFile(path_to_qstring(folder / "profile"));
  const ProcessResult result = machine.run({
      .program = soffice,
      .arguments = {"-env:UserInstallation=" + profile.toEncoded().toStdString(), "--headless", "--invisible",
                    "--nologo", "--norestore", "--convert-to", format, "--outdir", path_to_utf8(folder),
                    path_to_utf8(input)},
      .timeout = timeout,
  });
  if (!result.succeeded()) throw Error("LibreOffice 转换失败: " + failure_detail(result));
  // The program picks the name itself: "report.doc" with the format "docx" becomes "report.docx"
  // in the folder. `format` must therefore be a bare extension, with no filter name after it.
  Path produced = folder / input.filename().replace_extension("." + format);
  // A successful exit does not prove that a file was written.
  require_output("LibreOffice", produced);
  return produced;
}

void convert_with_libreoffice(const Machine& machine, const Path& soffice, const Conversion& conversion) {
  const TemporaryFolder folder("vx_lo_docx_");
  folder.remove_abandoned_siblings();
  const Path produced = convert_into_folder(machine, soffice, conversion.input, "docx", folder.path());
  // The bytes must be copied out before `folder` goes out of scope and takes the produced file
  // with it.
  write_file_atomically(conversion.output, read_file(produced));
}

}  // namespace velmora::convert
