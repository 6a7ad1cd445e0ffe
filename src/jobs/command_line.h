// The modes of the program that need no display.
#pragma once

#include <optional>

namespace velmora::jobs {

// Runs the mode that the first argument names, under a QCoreApplication, and returns the exit status: 1 when
// a file failed, 2 on wrong usage. Nothing when there is no argument, and the window is to open.
std::optional<int> run_command_line(int argc, char** argv);

}  // namespace velmora::jobs
