/*
 * Runs the arbiter against a scripted local chat server and looks at the text that comes out.
 * Marked text is split into text and spans, the spans are numbered as the rules would number them,
 * a SegmentJudge asks the server about them, and the surviving placeholders are written into the
 * text. Tests set the config before they make a judge, since the judge is built from it. The last
 * answer of a script is served again to later requests, so a script of one answer covers retries
 * and further segments.
 */
#include "core/anonymization/arbiter/model_arbiter.h"

#include <gmock/gmock.h>

#include <QLoggingCategory>

#include "core/anonymization/arbiter/chunks.h"
#include "core/anonymization/numbering.h"
#include "core/edits.h"
#include "support/arbiter_model.h"
#include "support/marked.h"

namespace velmora::arbiter {
namespace {

using test::ChatAnswer;
using test::model_rules;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class Arbiter : public testing::Test {
protected:
  SegmentJudge judge() const { return SegmentJudge(config, std::chrono::milliseconds(0)); }

  // The text with the placeholders that the arbiter leaves.
  std::string masked(std::string_view marked, SegmentJudge& judge) const {
    // Numbers are given before the model is asked, so a release leaves a gap: in the first case
    // below 总监 holds number 1 and is released, and 张三 still reads [姓名2].
    const auto [text, spans] = test::parse_marked(marked);
    const Replacements numbered = number_spans(text, spans, Language::Zh);
    Edits edits;
    for (const Replacement& span : filter_replacement_spans(judge, text, numbered, Language::Zh)) {
      edits.push_back({{span.start, span.end}, span.placeholder});
    }
    return to_utf8(apply_edits(text, edits));
  }
  std::string masked(std::string_view marked) const {
    // A new judge per call keeps remembered verdicts from leaking between the cases of a test.
    SegmentJudge fresh = judge();
    return masked(marked, fresh);
  }

  test::ChatServer server;
  ModelArbiterConfig config = test::arbiter_config(server.url());
};

TEST_F(Arbiter, AppliesTheModelsRulings) {
  // The scripted verdicts and finds go through the real reply format. A verdict given as {U"张三"}
  // alone keeps the text masked, and a candidate with no verdict beside judged ones stays masked
  // too.
  const struct {
    const char* marked;
    std::vector<Verdict> verdicts;
    std::vector<MissedEntity> missed;
    const char* expected;
  } cases[] = {
      // Released, not judged, and never the model's to release.
      {"⟦总监|PERSON⟧与⟦张三|PERSON⟧付⟦5元|MONEY⟧",
       {{U"总监", false}, {U"5元", false}},
       {},
       "总监与[姓名2]付[金额1]"},
      // Only names, organisations and places trade tags.
      {"⟦锦恒|LOCATION⟧、⟦去年|DATE_TIME⟧、⟦李四|PERSON⟧",
       {{U"锦恒", true, U" 机构 "}, {U"去年", true, U"人名"}, {U"李四", true, U"产品"}},
       {},
       "[机构1]、[日期1]、[姓名1]"},
      // Invented, too short, of an unknown type, released, or over two lines.
      {"⟦张三|PERSON⟧与灵犀、飞鱼、王\n五",
       {{U"飞鱼", false}},
       {{U"虚构", U"机构"}, {U"王", U"人名"}, {U"灵犀", U"APP"}, {U"飞鱼", U"机构"}, {U"王\n五", U"人名"}},
       "[姓名1]与灵犀、飞鱼、王\n五"},
      // New numbers pass those that the source itself shows.
      {"[产品4]：⟦张三|PERSON⟧用灵犀，灵犀",
       {{U"张三"}},
       {{U"灵犀", U"App"}},
       "[产品4]：[姓名1]用[产品5]，[产品5]"},
      // Widened; a part of a span, or a partial overlap, is skipped.
      {"⟦北京印钞|ORGANIZATION⟧厂和⟦上海路|LOCATION⟧口",
       {{U"北京印钞"}},
       {{U"北京印钞厂", U"机构"}, {U"上海", U"地名"}, {U"路口", U"地名"}},
       "[机构1]和[地址1]口"},
      // Different parties never come to share a placeholder.
      {"⟦北京|LOCATION⟧甲厂、⟦北京|LOCATION⟧乙厂在⟦北京|LOCATION⟧",
       {{U"北京"}},
       {{U"北京甲厂", U"机构"}, {U"北京乙厂", U"机构"}},
       "[机构1]、[机构2]在[地址1]"},
      // A retagged span stays masked where a longer find takes only a part of it.
      {"⟦欧阳建国|ORGANIZATION⟧贸易公司",
       {{U"欧阳建国", true, U"人名"}},
       {{U"建国贸易公司", U"机构"}},
       "[姓名1][机构1]"},
  };
  for (const auto& [marked, verdicts, missed, expected] : cases) {
    server.script({model_rules(verdicts, missed)});
    EXPECT_EQ(masked(marked), expected);
  }
}

TEST_F(Arbiter, AsksOnlyWhereNeededYetMasksAFindEverywhere) {
  // The run of … alone is as long as a single call may be, so the text has to be split. 灵犀 is
  // reported for the first segment but also stands in the last one, there with a blank inside.
  const std::string filler = "。" + to_utf8(Text(SINGLE_CALL_MAX_CHARS, U'…')) + "。";
  const std::string marked = "⟦张三|PERSON⟧与灵犀" + filler + "灵 犀收⟦5元|MONEY⟧";
  server.script({model_rules({{U"张三"}}, {{U"灵犀", U"机构"}})});

  EXPECT_EQ(masked(marked), "[姓名1]与[机构1]" + filler + "[机构1]收[金额1]");
  // The last segment holds just an amount, which is no candidate, so it isn't worth a request
  // until recovery in empty segments is switched on.
  EXPECT_EQ(server.requests().size(), 1);

  config.recover_in_empty_segments = true;
  masked(marked);
  ASSERT_EQ(server.requests().size(), 3);
  // The amount is sent in the clear as part of the sentence, while the candidate list is empty.
  EXPECT_EQ(server.requests()[2].prompt(), "句子：灵 犀收5元\n候选：[]");
}

TEST_F(Arbiter, TheRulesStandWhenTheModelFails) {
  const auto expect_rules_alone = [&] {
    SegmentJudge failing = judge();
    EXPECT_EQ(masked("⟦张三|PERSON⟧与灵犀", failing), "[姓名1]与灵犀");
    // The pair counts successes, then failures. A segment counts as one failure however many
    // attempts it took.
    EXPECT_EQ(failing.stats(), (RunStats{0, 1}));
  };
  // Besides HTTP errors and replies that aren't JSON, two answers are subtler. One is cut off
  // inside its only ruling, so the release it began must not take effect. The other judges none of
  // the candidates, which fails the reply as a whole, so its find 灵犀 is dropped as well.
  for (const ChatAnswer& answer :
       {ChatAnswer::raw(429), ChatAnswer::raw(500), ChatAnswer::raw(200, "<html>"),
        ChatAnswer::says("不敏感。"), ChatAnswer::says(R"({"results":[{"text":"张三","sensitive":false)"),
        model_rules({}, {{U"灵犀", U"机构"}})}) {
    server.script({answer});
    expect_rules_alone();
  }
  EXPECT_EQ(server.requests().size(), 6 * SegmentJudge::MAX_ATTEMPTS);

  server.script({ChatAnswer::hang()});
  // One second keeps the hanging answer from stalling the test.
  config.timeout_seconds = 1;
  expect_rules_alone();

  config.base_url = "http://127.0.0.1:" + std::to_string(test::CLOSED_PORT);
  expect_rules_alone();
}

TEST_F(Arbiter, GivesUpOnASilentServiceButNotOnARefusingOne) {
  // Counts the attempts through the callback of decide_segment, as a closed port leaves no
  // requests on the server to count.
  const auto attempts_for_three_chunks = [&] {
    SegmentJudge asker = judge();
    int attempts = 0;
    for (const TextView text : {U"甲", U"乙", U"丙"})
      asker.decide_segment(text, {}, [&](int) { ++attempts; });
    EXPECT_EQ(asker.stats(), (RunStats{0, 3}));
    EXPECT_NE(asker.last_failure(), "");
    return attempts;
  };
  server.script({ChatAnswer::raw(429)});
  // A 429 is still an answer, so each segment gets its full number of attempts.
  EXPECT_EQ(attempts_for_three_chunks(), 3 * SegmentJudge::MAX_ATTEMPTS);
  config.base_url = "http://127.0.0.1:" + std::to_string(test::CLOSED_PORT);
  // Without any answer the limit runs across the segments of one judge, yet all three still count
  // as failed.
  EXPECT_EQ(attempts_for_three_chunks(), SegmentJudge::MAX_SILENT_ATTEMPTS);
}

TEST_F(Arbiter, RetriesThenRemembersAndCounts) {
  server.script({ChatAnswer::raw(500), model_rules({{U"甲", false}})});
  SegmentJudge asker = judge();

  // The second answer rules on 甲 alone. 乙 gets the default verdict, which keeps it masked.
  EXPECT_EQ(asker.decide_candidates(U"甲乙", {U"甲", U"乙"}).at(U"乙"), Verdict{U"乙"});
  // Order and duplicates make no difference to what is remembered. With false, a candidate without
  // a ruling is left out, so 甲 alone remains.
  EXPECT_EQ(asker.decide_candidates(U"甲乙", {U"乙", U"甲", U"甲"}, false).size(), 1);
  EXPECT_EQ(server.requests().size(), 2);
  // The retried call counts as one success, and the call served from memory adds nothing.
  EXPECT_EQ(read_run_stats(), (RunStats{1, 0}));

  // Clearing also sets the counters in the stats file back to zero, and the next question goes to
  // the server again, which makes the third request.
  asker.clear_verdict_cache();
  EXPECT_EQ(read_file(run_stats_path()), R"({"llm_ok": 0, "llm_fail": 0})");
  asker.decide_segment(U"甲乙", {U"甲", U"乙"});
  EXPECT_EQ(server.requests().size(), 3);
}

TEST_F(Arbiter, LogsNoContractText) {
  const TemporaryFolder folder;
  qputenv("VX_LLM_TIMING_LOG", path_to_utf8(folder.path() / "timing").c_str());
  QLoggingCategory::setFilterRules("velmora.*.debug=true");
  // The body of the error reply holds contract text too, so logging a failed answer verbatim would
  // be caught.
  server.script({ChatAnswer::raw(500, "张三"),
                 model_rules({{U"张三", false}, {U"张四", true, U"机构"}}, {{U"张五", U"人名"}})});

  testing::internal::CaptureStderr();
  masked("⟦张三|PERSON⟧⟦张四|PERSON⟧张五");
  const std::string logs = testing::internal::GetCapturedStderr() + read_file(folder.path() / "timing");

  // The first two matchers prove that logging took place, without which the third would pass on
  // empty logs. Candidates and find share the character 张, so a single check covers them.
  EXPECT_THAT(logs, testing::AllOf(HasSubstr("LLM drops"), HasSubstr("try2"), Not(HasSubstr("张"))));
}

TEST(ArbiterChunks, PackWholeSentencesGreedily) {
  EXPECT_THAT(chunk_spans(U"", 4), ElementsAre(Range{0, 0}));
  // With a limit of 4, "a;b。" fills the first chunk and "cd\n" would overflow it. "e.fghi！" has 7
  // characters but is kept whole, since the full stop inside it ends no sentence. Empty text gives
  // one empty range rather than none.
  EXPECT_THAT(chunk_spans(U"a;b。cd\ne.fghi！j", 4),
              ElementsAre(Range{0, 4}, Range{4, 7}, Range{7, 14}, Range{14, 15}));
}

}  // namespace
}  // namespace velmora::arbiter
