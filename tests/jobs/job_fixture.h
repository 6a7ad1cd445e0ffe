/*
 * Gives the job tests a way to run the program and a place for its files. Tests put sources into
 * one folder, run a job that writes beside them, then compare the listing or read the results back
 * through LibreOffice.
 */
#pragma once

#include <gtest/gtest.h>

#include "base/process.h"
#include "support/sandbox.h"

namespace velmora::test {

inline ProcessResult velmora(std::vector<std::string> arguments, std::string input = {}) {
  return run_program({program_path("velmora"), std::move(arguments), std::move(input)});
}

// A folder for the sources and results of jobs.
class JobFixture : public testing::Test {
protected:
  Path example(const char* name) const {
    // copy_file throws when the target exists, so a test can take an example only once.
    std::filesystem::copy_file(source_path("examples") / name, folder.path() / name);
    return folder.path() / name;
  }

  Path file(const char* name, std::string_view bytes) const {
    write_file_atomically(folder.path() / name, bytes);
    return folder.path() / name;
  }

  std::vector<std::string> listing() const {
    std::vector<std::string> names;
    // The order of a directory iterator is unspecified; compare several names without regard to
    // order.
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder.path()))
      names.push_back(entry.path().filename());
    return names;
  }

  // LibreOffice's rendering of `source` in another format.
  Path converted(const Path& source, const std::string& extension, const std::string& filter = {}) const {
    const std::string profile = "-env:UserInstallation=file://" + path_to_utf8(scratch.path() / "profile");
    run_program(
        {"soffice",
         {profile, "--headless", "--convert-to", extension + filter, "--outdir", scratch.path(), source}});
    // The filter goes into the command only: contract.docx with "txt" comes back as contract.txt
    // in scratch.
    return scratch.path() / source.filename().replace_extension(extension);
  }

  std::string word_text(const Path& docx) const {
    return read_file(converted(docx, "txt", ":Text (encoded):UTF8"));
  }

  TemporaryFolder folder;
  // Kept apart from `folder` so that conversions do not show up in listing().
  TemporaryFolder scratch;
};

}  // namespace velmora::test
