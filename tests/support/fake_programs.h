#pragma once

#include <QByteArray>
#include <string>

#include "base/files.h"

namespace velmora::test {

// A folder that is first on the search path while this object lives.
class FakePrograms {
public:
  FakePrograms();
  ~FakePrograms();

  // Makes `name` a program that runs the shell commands `script`, in which $HERE is folder().
  Path add(const std::string& name, const std::string& script) const;

  // Takes everything else off the search path. The scripts themselves still find the system's tools.
  void hide_real_programs() const;

  const Path& folder() const { return folder_.path(); }

private:
  TemporaryFolder folder_;
  QByteArray old_search_path_;
};

}  // namespace velmora::test
