/*
 * Runs random and hand-picked spans through the anonymization passes and the overlap resolver.
 * Seeded generators build the texts and spans, and the tests assert properties that must hold for
 * whatever comes out: ranges stay inside the text, and resolved spans cover the same characters as
 * the input, once each.
 */
#include "core/anonymization/passes.h"

#include <gtest/gtest.h>

#include <random>

#include "base/files.h"
#include "base/regex.h"
#include "core/anonymization/overlaps.h"
#include "support/marked.h"
#include "support/sandbox.h"

namespace velmora {
namespace {

Spans random_spans(std::mt19937& random, Offset size) {
  Spans spans(random() % 12);
  for (Span& span : spans) {
    // The + 1 allows a start at the very end and keeps the modulo valid for an empty text. Both
    // ways of choosing the end then give start <= end <= size.
    span.start = random() % 8 == 0 ? 0 : random() % (size + 1);
    span.end = random() % 8 == 0 ? size : std::min<Offset>(size, span.start + random() % 24);
    span.entity_type = static_cast<Entity>(random() % (random() % 2 ? 7 : 21));
    span.score = random() % 100 / 100.0;
  }
  return spans;
}

// Scraps of a real contract, with the characters that rules trip over between them.
Text random_text(std::mt19937& random, TextView contract) {
  constexpr TextView odd = U"😀𠮷 　\t\n（）()[]【】“”：,.-1年";
  Text text;
  // Zero scraps are possible, so empty texts are tried too.
  for (auto scraps = random() % 6; scraps > 0; --scraps) {
    text += after(contract, random() % contract.size(), random() % 30);
    text += after(odd, random() % odd.size(), random() % 3);
  }
  return text;
}

TEST(Passes, EveryPatternCompiles) {
  EXPECT_GT(Regex::compile_all(), 0U);
}

TEST(Passes, StayWithinTheTextWhateverTheSpans) {
  const Text contract = from_utf8(read_file(test::source_path("examples/contract.txt")));
  std::mt19937 random(1);
  for (int round = 0; round < 1500; ++round) {
    const Text text = random_text(random, contract);
    const Spans spans = random_spans(random, length(text));
    // Round 0 is English with the flag set, round 1 Chinese with it clear, round 2 Chinese with it
    // set.
    const PassInput input{text, {}, round % 4 ? Language::Zh : Language::En, round % 2 == 0};
    for (const auto passes : {result_rules(), merge_steps()}) {
      for (const Pass& pass : passes) {
        // A pass gets the raw random spans, not the result of the pass before it, so it may not
        // rely on sorted, joined or non-empty spans.
        for (const Span& span : pass.run(input, spans)) {
          ASSERT_TRUE(0 <= span.start && span.start <= span.end && span.end <= length(text))
              << pass.name << " on " << test::render_marked(text, spans);
        }
      }
    }
  }
}

TEST(Overlaps, TheLongerSpanWinsAndTheRestOfALoserStaysMasked) {
  const TextView text = U"北京华星公司，王磊";
  const Span company{{0, 6}, Entity::Organization, 0.34};
  const auto resolved = [&](const Spans& spans) {
    return test::render_marked(text, resolve_overlaps(text, spans));
  };
  // Length decides before score: six characters at 0.34 beat two at 0.85, and the duplicate
  // collapses.
  EXPECT_EQ(resolved({{{0, 2}, Entity::Location, 0.85}, company, company}),
            "⟦北京华星公司|ORGANIZATION⟧，王磊");
  // The company takes 0 to 6, which leaves 6 to 9 of the person; the comma at 6 is dropped and 7
  // to 9 remains.
  EXPECT_EQ(resolved({{{4, 9}, Entity::Person, 0.85}, company}),
            "⟦北京华星公司|ORGANIZATION⟧，⟦王磊|PERSON⟧");
  EXPECT_EQ(resolved({{{0, 4}, Entity::Organization}, {{2, 6}, Entity::Organization}}),
            "⟦北京华星公司|ORGANIZATION⟧，王磊");
}

TEST(Overlaps, NoCharacterOfAnySpanIsLost) {
  // Plain characters without punctuation, since a leftover may lose punctuation at its edge and
  // coverage could then not be compared exactly.
  const Text text(60, U'字');
  std::mt19937 random(2);
  for (int round = 0; round < 5000; ++round) {
    const Spans spans = random_spans(random, length(text));
    const Spans resolved = resolve_overlaps(text, spans);
    for (Offset at = 0; at < length(text); ++at) {
      const auto covers = [&](const Span& span) { return span.covers({at, at + 1}); };
      // The count is compared with a bool, so it must be 1 where some input span covers the
      // character and 0 elsewhere. A count of 2 would mean that resolved spans still overlap.
      ASSERT_EQ(std::ranges::count_if(resolved, covers), std::ranges::any_of(spans, covers)) << round;
    }
  }
}

}  // namespace
}  // namespace velmora
