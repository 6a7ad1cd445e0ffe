// velmora-fuzz --target=NAME [libFuzzer's arguments]
#include <QCoreApplication>
#include <cstdio>
#include <span>

#include "fuzz/targets.h"
#include "support/sandbox.h"

namespace {

// Set before the first input and unchanged after that. It points into TARGETS, which lasts as long
// as the program.
const velmora::fuzz::Target* chosen = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  for (const velmora::fuzz::Target& target : velmora::fuzz::TARGETS) {
    const std::span arguments(*argv, *argc);
    if (std::ranges::count(arguments, "--target=" + std::string(target.name)) > 0) chosen = &target;
  }
  // libFuzzer calls this function before any input, so a missing or unknown name ends the process
  // here and `chosen` is not null later.
  if (!chosen) {
    std::fputs("--target= must name one of the targets of fuzz/targets.h\n", stderr);
    std::exit(2);
  }
  static const velmora::test::Sandbox sandbox;
  // Not deleted, as it has to last through all inputs. Qt keeps a reference to argc, which must
  // outlive the object too.
  new QCoreApplication(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
  chosen->run({data, size});
  return 0;
}
