/*
 * Converts a document by having Pages or Word for Mac export it under AppleScript. Both converters
 * fill a script template with the quoted paths, run it with osascript and then look for the output
 * file. Pages may be asked several times with different wording, Word once. The installation
 * checks only look for the application's bundle in the machine's applications folder.
 */
#include "doc/convert/macos_converters.h"

#include <array>

#include "base/error.h"
#include "base/qt_text.h"

namespace velmora::convert {
namespace {

// %1 is the input and %2 the output; %3 and %4 are what differs between the versions of Pages.
constexpr const char* PAGES_SCRIPT = R"(tell application "Pages"
    activate
    set inFile to POSIX file "%1"%3
    set docRef to open inFile
    try
        set outFile to POSIX file "%2"
        export docRef to %4
    on error errMsg number errNum
        try
            close docRef saving no
        end try
        error errMsg number errNum
    end try
    close docRef saving no
end tell)";

// `input` fills %3 and `target` fills %4. The last row thus yields `POSIX file "/a.doc" as alias`
// and `export docRef to outFile as Microsoft Word document`.
struct PagesSyntax {
  const char* input;
  const char* target;
};

constexpr std::array<PagesSyntax, 3> PAGES_SYNTAXES{{
    {"", "file outFile as Microsoft Word"},
    {"", "outFile as Microsoft Word"},
    {" as alias", "outFile as Microsoft Word document"},
}};

// A Word that was already running may hold the user's unsaved documents, and is left running.
constexpr const char* WORD_SCRIPT = R"(set wasRunning to application "Microsoft Word" is running
tell application "Microsoft Word"
    set inFile to POSIX file "%1"
    set docRef to open inFile
    try
        save as docRef file name "%2" file format format XML document
    on error errMsg number errNum
        try
            close docRef saving no
        end try
        error errMsg number errNum
    end try
    close docRef saving no
    try
        if not wasRunning and (count of documents) is 0 then quit saving no
    end try
end tell)";

// The result goes between double quotes in a script. Backslashes are doubled first, since
// otherwise those put before the quotes would be doubled too and the string would end early.
QString applescript_quote_posix(const Path& path) {
  return path_to_qstring(path).replace('\\', R"(\\)").replace('"', R"(\")");
}

// In one pass, so that a path which holds "%2" stays as it is.
template <class... More>
void run_osascript(const Machine& machine, const char* script, const Conversion& conversion,
                   const More&... more) {
  // The number of arguments must match the places in the script: four for Pages, and two for Word,
  // which passes no `more`.
  const QString text = QString(script).arg(applescript_quote_posix(conversion.input),
                                           applescript_quote_posix(conversion.output), QString(more)...);
  const ProcessResult result = machine.run(
      {.program = "osascript", .arguments = {"-e", text.toStdString()}, .timeout = CONVERSION_TIMEOUT});
  // Both scripts raise a failed export again after closing the document, so osascript fails too
  // and the error arrives here.
  if (!result.succeeded()) throw Error("AppleScript 执行失败: " + failure_detail(result));
}

}  // namespace

bool macos_pages_installed(const Machine& machine) {
  return is_folder(machine.applications_folder / "Pages.app");
}

bool macos_word_installed(const Machine& machine) {
  return is_folder(machine.applications_folder / "Microsoft Word.app");
}

void convert_with_pages_macos(const Machine& machine, const Conversion& conversion) {
  std::optional<std::string> last_error;
  int attempt = 0;
  for (const PagesSyntax& syntax : PAGES_SYNTAXES) {
    ++attempt;
    try {
      run_osascript(machine, PAGES_SCRIPT, conversion, syntax.input, syntax.target);
      // A run that succeeds without leaving a file moves on to the next syntax and records no
      // error.
      if (is_file(conversion.output)) return;
    } catch (const Error& error) {
      last_error = error.what();
      log_failure("Pages 语法尝试 " + std::to_string(attempt) + '/' + std::to_string(PAGES_SYNTAXES.size()),
                  *last_error);
      // A partial file left here would let the next attempt pass the is_file test without having
      // written anything.
      remove_output(conversion.output);
    }
  }
  // An error from an earlier attempt outranks a missing file. The check below is reached only when
  // no attempt threw and none left an output.
  if (last_error) throw Error(*last_error);
  require_output("Pages", conversion.output);
}

void convert_with_word_macos(const Machine& machine, const Conversion& conversion) {
  run_osascript(machine, WORD_SCRIPT, conversion);
  require_output("Microsoft Word", conversion.output);
}

}  // namespace velmora::convert
