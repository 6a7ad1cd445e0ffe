#include "fuzz/pdf_seeds.h"

#include <gmock/gmock.h>

#include "doc/pdf/masker.h"
#include "fuzz/targets.h"
#include "support/fake_masker.h"
#include "support/pdf_builder.h"

namespace velmora::fuzz {
namespace {

using testing::HasSubstr;
using testing::Not;

// What lets the fuzzer's inputs get as far: each seed is read by poppler too, and masked and verified.
TEST(PdfSeeds, AreSoundAndMasked) {
  const Masker masker = test::fake_masker({{U"[姓名1]", U"张三"}, {U"[姓名2]", U"Smith"}});
  for (const Seed& seed : pdf_seeds()) {
    SCOPED_TRACE(seed.name);
    EXPECT_THAT(test::poppler_text(seed.bytes), HasSubstr("张三"));
    const std::string masked = test::poppler_text(pdf::mask_pdf(seed.bytes, masker).bytes);
    EXPECT_THAT(masked, HasSubstr("[姓名1]"));
    EXPECT_THAT(masked, Not(HasSubstr("张三")));
    EXPECT_NO_THROW(process_pdf(seed.bytes));
  }
}

}  // namespace
}  // namespace velmora::fuzz
