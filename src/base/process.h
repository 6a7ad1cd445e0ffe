// Other programs. No shell takes part, so an argument is never interpreted. Any thread may call these, with
// or without an event loop.
#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "base/files.h"

namespace velmora {

// Texts are UTF-8.
struct Command {
  Path program;  // a bare name is looked up on the search path
  std::vector<std::string> arguments;
  std::string input;                                 // its standard input, which is then closed
  std::map<std::string, std::string> environment;    // on top of this process's own
  std::optional<std::chrono::milliseconds> timeout;  // nothing: no limit
  bool discard_output = false;
};

struct ProcessResult {
  enum class End { Exited, NotStarted, Crashed, TimedOut, Stopped };

  End end = End::NotStarted;
  int exit_code = -1;  // when it exited
  std::string output;
  std::string error_output;

  bool succeeded() const { return end == End::Exited && exit_code == 0; }
};

// Runs the program to its end, in a process group of its own and without a console window. On a time-out or a
// stop the program is asked to end, and after half a second at most the whole group is killed. Never throws.
ProcessResult run_program(const Command& command, const std::stop_token& stop = {});

// The first program of that name on the search path, with the platform's suffixes tried.
std::optional<Path> find_program(std::string_view name);

}  // namespace velmora
