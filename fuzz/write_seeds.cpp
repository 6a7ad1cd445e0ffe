// velmora-fuzz-seeds FOLDER writes the seeds of the pdf target into FOLDER.
#include <cstdio>

#include "base/files.h"
#include "fuzz/pdf_seeds.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("velmora-fuzz-seeds FOLDER\n", stderr);
    return 2;
  }
  for (const velmora::fuzz::Seed& seed : velmora::fuzz::pdf_seeds()) {
    velmora::write_file_atomically(velmora::path_from_utf8(argv[1]) / (seed.name + ".pdf"), seed.bytes);
  }
  return 0;
}
