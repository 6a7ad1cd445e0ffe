// The program velmora-eval.
#pragma once

#include <QStringList>
#include <iosfwd>

#include "core/eval/metrics.h"

namespace velmora::eval {

// `arguments` begin with the program's name, and the default paths lie under `project_root`. Returns the exit
// code: 0, 1 on a regression, or 2 on wrong usage and on a bad corpus or baseline.
int run_command_line(const QStringList& arguments, const Path& project_root, const Analyzer& analyzer,
                     std::ostream& output, std::ostream& errors);

}  // namespace velmora::eval
