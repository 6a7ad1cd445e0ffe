// What the converters need of the machine. It is a value, so that each platform's chain runs anywhere.
#pragma once

#include <functional>
#include <memory>

#include "base/process.h"
#include "doc/convert/automation.h"

namespace velmora::convert {

enum class Platform { Windows, MacOs, Other };

struct Machine {
  Platform platform = Platform::Other;
  std::shared_ptr<ComRuntime> com;  // null where there is none
  Path applications_folder = "/Applications";
  std::function<ProcessResult(const Command&)> run = [](const Command& command) {
    return run_program(command);
  };
};

Machine this_machine();

}  // namespace velmora::convert
