/*
 * Checks how marked names become numbered placeholders. A case string carries its own spans; the
 * helper parses them, numbers them and swaps in the placeholders, so that a test compares finished
 * text.
 */
#include "core/anonymization/numbering.h"

#include <gtest/gtest.h>

#include "core/edits.h"
#include "support/marked.h"

namespace velmora {
namespace {

std::string numbered(const std::string& marked) {
  const auto [text, spans] = test::parse_marked(marked);
  Edits edits;
  for (const Replacement& replacement : number_spans(text, spans, Language::Zh)) {
    edits.push_back({replacement, replacement.placeholder});
  }
  // compact drops the long run of spaces that the distance test inserts, so its expectations can
  // leave them out.
  return to_utf8(compact(apply_edits(text, edits)));
}

// Spacing, case and titles do not split a person, and a name keeps the kind of label it got first.
// In the last row [NAME2] already takes number 2, so the new name gets 3; the huge number does not
// push the count up.
TEST(Numbering, GivesOneOriginalOnePlaceholder) {
  const std::pair<const char*, const char*> cases[] = {
      {"⟦李某|PERSON⟧⟦李某某|PERSON⟧⟦李　某|PERSON⟧", "[姓名1][姓名2][姓名1]"},
      {"⟦华星|ORGANIZATION⟧⟦北京|GPE⟧⟦华星|PERSON⟧⟦上海|LOCATION⟧", "[机构1][地址1][机构1][地址2]"},
      {"⟦Mr. Qrs|PERSON⟧⟦Mr.|PERSON⟧⟦qrs|PERSON⟧⟦Dr.QRS|PERSON⟧", "[姓名1][姓名2][姓名1][姓名1]"},
      {"⟦Qrs Tuv|PERSON⟧⟦Qrs Xyz|PERSON⟧⟦Qrs|PERSON⟧", "[姓名1][姓名1][姓名1]"},
      {"⟦Qr|PERSON⟧⟦Qrs|PERSON⟧⟦Qrs1|PERSON⟧⟦Xqrs|PERSON⟧", "[姓名1][姓名2][姓名3][姓名4]"},
      {"⟦中国数字音视频编解码技术标准工作组（AVS）|ORGANIZATION⟧⟦AVS工作组|ORGANIZATION⟧"
       "⟦Audio Video Coding Standard Workgroup|ORGANIZATION⟧",
       "[机构1][机构2][机构1]"},
      {"⟦王磊|PERSON⟧见[NAME2]、[姓名999999999]", "[姓名3]见[NAME2]、[姓名999999999]"},
  };
  for (const auto& [marked, expected] : cases) EXPECT_EQ(numbered(marked), expected);
}

TEST(Numbering, JoinsAGivenNameToAFarFullNameOnlyWhenThatCameFirst) {
  const std::string far(9000, ' ');
  EXPECT_EQ(numbered("⟦Qrs|PERSON⟧" + far + "⟦Qrs Tuv|PERSON⟧"), "[姓名1][姓名2]");
  // The second Qrs, close to the full name, pulls the far first one into the same number.
  EXPECT_EQ(numbered("⟦Qrs|PERSON⟧" + far + "⟦Qrs Tuv|PERSON⟧⟦Qrs|PERSON⟧"), "[姓名1][姓名1][姓名1]");
  EXPECT_EQ(numbered("⟦Qrs Tuv|PERSON⟧" + far + "⟦Qrs|PERSON⟧"), "[姓名1][姓名1]");
}

}  // namespace
}  // namespace velmora
