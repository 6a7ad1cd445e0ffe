/*
 * Lets shell scripts stand in for real programs by putting their folder on the PATH of the whole
 * test process, and restores the old value on destruction.
 */
#include "support/fake_programs.h"

#include <QtGlobal>

namespace velmora::test {

FakePrograms::FakePrograms() : old_search_path_(qgetenv("PATH")) {
  qputenv("PATH", QByteArray::fromStdString(path_to_utf8(folder())) + ':' + old_search_path_);
}

FakePrograms::~FakePrograms() {
  qputenv("PATH", old_search_path_);
}

Path FakePrograms::add(const std::string& name, const std::string& script) const {
  Path program = folder() / name;
  // The script resets PATH to the old value, or it would lose the system's tools after
  // hide_real_programs().
  write_file_atomically(program, "#!/bin/sh\nHERE='" + path_to_utf8(folder()) + "'\nPATH='" +
                                     old_search_path_.toStdString() + "'\n" + script + "\n");
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  return program;
}

void FakePrograms::hide_real_programs() const {
  qputenv("PATH", path_to_utf8(folder()).c_str());
}

}  // namespace velmora::test
