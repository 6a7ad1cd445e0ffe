// Small sound PDFs, from which the fuzzer of whole files starts. Few mutations of a compressed file get past
// the parser; these are written plainly, and hold the names, telephone numbers and amounts of a contract, so
// that their mutations reach masking and verification.
#pragma once

#include <string>
#include <vector>

namespace velmora::fuzz {

struct Seed {
  std::string name;  // also that of its file, less ".pdf"
  std::string bytes;
};

// Each masks, and each has fonts, forms, annotations or pages of other kinds.
std::vector<Seed> pdf_seeds();

}  // namespace velmora::fuzz
