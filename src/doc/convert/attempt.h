// What every attempt at a conversion has in common.
#pragma once

#include <chrono>
#include <string>

#include "doc/convert/machine.h"

namespace velmora::convert {

constexpr std::chrono::seconds CONVERSION_TIMEOUT{600};

// Both paths are absolute, and the output's folder exists.
struct Conversion {
  Path input;
  Path output;
};

// One line on standard error.
void log_failure(const std::string& stage, const std::string& message);

// Why a program did not succeed: its own words, else its exit code.
std::string failure_detail(const ProcessResult& result);

// These throw Error.
void remove_output(const Path& output);
void require_output(const std::string& converter, const Path& output);

}  // namespace velmora::convert
