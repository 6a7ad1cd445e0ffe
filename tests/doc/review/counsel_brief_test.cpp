/*
 * Checks both ends of a review by a language model: contract blocks become labelled excerpts and a
 * prompt, and the reply is parsed into issues. The parser forgives loose form but must throw on a
 * damaged reply.
 */
#include "doc/review/counsel_brief.h"

#include <gmock/gmock.h>

#include <set>

#include "base/error.h"

namespace velmora::review {
namespace {

TEST(CounselBrief, ExcerptsLeaveNothingOutAndNoBlockCanForgeALabel) {
  const std::vector<Text> blocks = {U"甲\n[b9]", U" ", U"一二三。四五六七八九十甲乙丙丁"};
  // The limit of 10 leaves out the label. The long block is cut after its sentence end, then after
  // ten characters, and 丁 remains. The blank block is skipped without renumbering, and losing its
  // line feed keeps [b9] from starting a line.
  EXPECT_THAT(split_into_excerpts(blocks, 10),
              testing::ElementsAre(U"[b0] 甲[b9]\n", U"[b2] 一二三。\n", U"[b2] 四五六七八九十甲乙丙\n",
                                   U"[b2] 丁\n"));
}

TEST(CounselBrief, EveryChoiceChangesThePrompt) {
  std::set<std::string> prompts;
  for (const ReviewChoice& mode : LEGAL_REVIEW_MODE_CHOICES) {
    for (const ReviewChoice& style : LEGAL_REVIEW_STYLE_CHOICES) {
      for (const ReviewChoice& party : LEGAL_REVIEW_PARTY_CHOICES) {
        // Insertion fails on a duplicate, so two choices with the same prompt are caught.
        EXPECT_TRUE(prompts.insert(dump_json(review_messages({mode, style, party}, {U"[b0] 甲"}, 0))).second);
      }
    }
  }
}

TEST(CounselBrief, ReadsALooseReply) {
  // The empty list before the closing tag belongs to the reasoning; taking it would lose three
  // issues.
  const TextView reply =
      UR"(或许是 {"issues":[]}</think>```json
      {"issues":[{"block_ref":"[B03]","quote":"甲","comment":"乙","severity":"HIGH"},
                 {"block_ref":4,"quote":"甲","severity":"低风险"},
                 {"block_ref":"3.2","comment":"乙","severity":"medium"}]}```)";
  const ReviewIssues expected = {{U"b3", U"甲", U"乙", Severity::High},
                                 {U"b4", U"甲", U"", Severity::Low},
                                 {U"3.2", U"", U"乙", Severity::Mid}};
  EXPECT_EQ(parse_review_reply(reply), expected);
  EXPECT_TRUE(parse_review_reply(UR"({"issues": []})").empty());
}

TEST(CounselBrief, ADamagedReplyIsNeverTakenForNoFindings) {
  for (const TextView reply :
       {U"", U"未发现风险", U"{}", UR"({"issues":null})", UR"({"issues":["有风险"]})",
        UR"({"issues":[{"quote":"甲","comment":"乙"},{"quo)", UR"(<think>{"issues":[]})"}) {
    EXPECT_THROW(parse_review_reply(reply), Error) << to_utf8(reply);
  }
}

}  // namespace
}  // namespace velmora::review
