#include "doc/convert/word97_to_ooxml.h"

#include <gmock/gmock.h>

#include <set>

#include "base/error.h"
#include "doc/convert/libreoffice.h"
#include "support/fake_programs.h"

namespace velmora::convert {
namespace {

using testing::AllOf;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

// Writes down each call, and fails those that it is told to. It stands for the servers' objects too.
struct FakeCom : ComRuntime {
  struct Object : AutomationObject {
    explicit Object(FakeCom& runtime) : com(runtime) {}

    void set(const std::string& property, const AutomationValue& value) override {
      // A property is logged like a call with one unnamed argument, which gives entries such as
      // "Visible =false".
      call(property, {{"", value}});
    }

    std::unique_ptr<AutomationObject> call(const std::string& member,
                                           const std::vector<AutomationArgument>& arguments) override {
      std::string text = member;
      for (const auto& [name, value] : arguments) {
        // Only truth values and numbers enter the transcript. Paths differ from run to run and are
        // left out, so the expected text can be fixed.
        if (const bool* truth = std::get_if<bool>(&value)) text += ' ' + name + (*truth ? "=true" : "=false");
        if (const int* number = std::get_if<int>(&value)) text += ' ' + name + '=' + std::to_string(*number);
      }
      // Logging comes first because it may throw; a refused SaveAs then writes no file.
      com.note(text);
      if (member == "SaveAs" && com.saves) write_file_atomically(std::get<Path>(arguments[0].value), "docx");
      return std::make_unique<Object>(com);
    }

    FakeCom& com;
  };

  bool is_registered(const std::string& prog_id) override { return registered.contains(prog_id); }
  void initialize() override { note("init"); }
  void uninitialize() override { note("uninit"); }
  std::unique_ptr<AutomationObject> create(const std::string& prog_id) override {
    note(prog_id);
    return std::make_unique<Object>(*this);
  }

  void note(const std::string& call) {
    // The call is written down before it is refused, so failed attempts show in the transcript
    // too.
    calls += call + "; ";
    if (std::ranges::any_of(failing, [&](const std::string& start) { return call.starts_with(start); })) {
      throw Error("refused " + call);
    }
  }

  std::set<std::string> registered{"Word.Application"};
  // Beginnings of transcript entries: "SaveAs" refuses both formats, "SaveAs FileFormat=16" only
  // the newer one.
  std::vector<std::string> failing;
  // When false, SaveAs reports success without writing a file.
  bool saves = true;
  std::string calls;
};

class Conversions : public testing::Test {
protected:
  Conversions() {
    programs.hide_real_programs();
    write_file_atomically(input, "doc");
  }

  // The message of the failure, or "converted".
  std::string convert(Platform platform) const {
    try {
      convert_word97_to_ooxml(input, output, {platform, com, folder.path()});
      return is_file(output) ? "converted" : "no output";
    } catch (const Error& error) {
      // A failure must leave no output behind. Only where the output is the source itself does the
      // file have to be there still.
      EXPECT_EQ(is_file(output), input == output);
      return error.what();
    }
  }

  void install(const char* application) const { ensure_private_folder(folder.path() / application); }

  void install_soffice(const std::string& version, const std::string& conversion) const {
    // Answers the version query on the error stream and runs the given shell commands for other
    // calls.
    programs.add("soffice",
                 "if [ $1 = --version ]; then echo " + version + " >&2; else " + conversion + "; fi");
  }

  test::FakePrograms programs;
  TemporaryFolder folder;
  // The quote and the backslash need escaping in a script, %2 looks like a placeholder, and the
  // extension is in capitals.
  Path input = folder.path() / "a\"%2\\.b.DOC";
  // The folder does not exist yet, so the conversion has to create it.
  Path output = folder.path() / "new" / "out.docx";
  std::shared_ptr<FakeCom> com = std::make_shared<FakeCom>();
};

TEST_F(Conversions, RefusesBeforeAnyConverterRuns) {
  EXPECT_THAT(convert(Platform::Other), StartsWith("当前系统不支持 .doc 转换。"));
  output = input;
  EXPECT_EQ(convert(Platform::Windows), "输出文件不能与源文件相同。");
  output = folder.path() / "out.docx";
  input = folder.path() / "missing.doc";
  EXPECT_THAT(convert(Platform::Windows), EndsWith("missing.doc"));
  // There is no such file either, so the extension is checked before existence.
  input = "report.Docx";
  EXPECT_EQ(convert(Platform::Windows), "仅支持 .doc 输入，收到: '.Docx'");
  EXPECT_EQ(com->calls, "");
}

TEST_F(Conversions, WordOpensWithoutMacrosAndFallsBackOnTheOlderFormat) {
  // Hiding the window, silencing alerts by number and closing the document may all fail without
  // stopping the conversion. Format 12 is tried once 16 is refused, and Quit follows even though
  // Close failed.
  com->failing = {"Visible", "DisplayAlerts =0", "SaveAs FileFormat=16", "Close"};
  EXPECT_EQ(convert(Platform::Windows), "converted");
  EXPECT_EQ(
      com->calls,
      "init; Word.Application; Visible =false; DisplayAlerts =0; DisplayAlerts =false; AutomationSecurity =3; "
      "Documents; Open ConfirmConversions=false ReadOnly=true AddToRecentFiles=false; "
      "SaveAs FileFormat=16; SaveAs FileFormat=12; Close SaveChanges=false; Quit; uninit; ");
}

TEST_F(Conversions, AFailingServerIsCleanedUp) {
  // Clean-up undoes just what was reached: no Quit without an application, no Close without an
  // open document. A refused AutomationSecurity ends the attempt before Open, because a document
  // must not be opened while its macros could run.
  const std::pair<std::string, std::string> cases[] = {
      {"Word.Application", "init; Word.Application; uninit; "},
      {"AutomationSecurity", "AutomationSecurity =3; Quit; uninit; "},
      {"Open", "AddToRecentFiles=false; Quit; uninit; "},
      {"SaveAs", "SaveAs FileFormat=12; Close SaveChanges=false; Quit; uninit; "},
  };
  for (const auto& [failing, last_calls] : cases) {
    com->failing = {failing};
    EXPECT_THAT(convert(Platform::Windows), StartsWith("refused " + failing));
    // The transcript grows over all the cases, so only its end is compared.
    EXPECT_THAT(com->calls, EndsWith(last_calls));
  }
}

TEST_F(Conversions, WindowsGoesFromWordOverWpsToLibreOffice) {
  com->registered.insert("kwps.application");
  // Word saves nothing, so WPS is tried next, and the message reports the last converter. WPS gets
  // ReadOnly as the number 1 and is asked for format 12 alone.
  com->saves = false;
  EXPECT_THAT(convert(Platform::Windows), StartsWith("WPS Office 未生成预期文件: "));
  EXPECT_THAT(com->calls, AllOf(HasSubstr("Kwps.Application"),
                                HasSubstr("Open ReadOnly=1; SaveAs FileFormat=12; Close")));

  com->registered.clear();
  // Version 5.4 is too old and counts as not installed. The message takes the error stream first:
  // if that holds only a blank, the exit code is shown, and if it is empty, standard output is
  // used. An exit without an error is still a failure when no file appears.
  const std::array<std::string, 3> cases[] = {
      {"LibreOffice 5.4", "true", "未检测到可用的文档转换工具。"},
      {"LibreOffice 7.6", "echo said; echo ' ' >&2; exit 3", "LibreOffice 转换失败: exit=3"},
      {"LibreOffice 7.6", "echo said; exit 1", "LibreOffice 转换失败: said"},
      {"LibreOffice 7.6", "true", "LibreOffice 未生成预期文件: "},
      {"6.4.7", R"(echo docx > "$9/$(basename "${10}" .DOC).docx")", "converted"},
  };
  for (const auto& [version, conversion, outcome] : cases) {
    install_soffice(version, conversion);
    EXPECT_THAT(convert(Platform::Windows), StartsWith(outcome));
  }
}

TEST_F(Conversions, MacTriesEachSyntaxOfPagesWithThePathsQuoted) {
  EXPECT_EQ(convert(Platform::MacOs), macos_no_converter_message());
  install("Pages.app");
  // Each script arrives as the second argument and is appended to a file. Only the variant with
  // "as alias" succeeds, so the other forms must have been tried before it.
  programs.add("osascript", R"(printf '%s\n' "$2" >> "$HERE/scripts"; case "$2" in *'as alias'*) touch ')" +
                                path_to_utf8(output) + "';; *) exit 1;; esac");
  EXPECT_EQ(convert(Platform::MacOs), "converted");
  EXPECT_THAT(read_file(programs.folder() / "scripts"),
              AllOf(HasSubstr("to file outFile as Microsoft Word\n"),
                    HasSubstr("to outFile as Microsoft Word\n"), HasSubstr(R"(/a\"%2\\.b.DOC" as alias)")));
}

TEST_F(Conversions, MacNamesWhatItTriedAndSparesARunningWord) {
  install("Pages.app");
  install("Microsoft Word.app");
  // Writes the output and still reports failure, so the exit code has to decide and the leftover
  // file has to be removed.
  programs.add("osascript",
               R"(printf %s "$2" > "$HERE/script"; touch ')" + path_to_utf8(output) + "'; exit 1");
  install_soffice("LibreOffice 24.2", "exit 9");
  EXPECT_THAT(
      convert(Platform::MacOs),
      StartsWith(
          ".doc 转换失败（已尝试: Pages, Microsoft Word, LibreOffice）。\n\n错误详情: LibreOffice 转换失败: exit=9\n\n建议"));
  // Each call overwrites the file, so this is the script for Word, the last to use osascript. Its
  // quit must depend on wasRunning; an unconditional one would close a Word that the user already
  // had open.
  EXPECT_THAT(read_file(programs.folder() / "script"),
              AllOf(HasSubstr("if not wasRunning"), Not(HasSubstr("  quit"))));
}

TEST(LibreOffice, ParsesItsVersion) {
  // The number counts only after the name, in capitals or not, so the leading 1.2.3 is passed
  // over.
  EXPECT_EQ(parse_libreoffice_version("1.2.3 LIBREOFFICE 24.2"), (LibreOfficeVersion{24, 2}));
  EXPECT_EQ(parse_libreoffice_version("6.4"), std::nullopt);
}

}  // namespace
}  // namespace velmora::convert
