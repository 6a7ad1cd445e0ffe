/*
 * Feeds raw model replies to parse_segment and compares a compact reading of the decision. Damaged
 * replies yield what can still be read, while valid JSON of the wrong shape is an error.
 */
#include "core/anonymization/arbiter/reply.h"

#include <gmock/gmock.h>

#include "base/error.h"

namespace velmora::arbiter {
namespace {

// "+a" stays masked, "-a" is released, "?a" was missed.
std::string reading_of(TextView reply) {
  const SegmentDecision decision = parse_segment(reply);
  Text reading;
  for (const auto& [text, verdict] : decision.verdicts)
    reading += concat(verdict.sensitive ? U"+" : U"-", text);
  for (const MissedEntity& missed : decision.missed) reading += concat(U"?", missed.text);
  return to_utf8(reading);
}

TEST(ArbiterReply, ReadsWhatCanBeTrusted) {
  // A later ruling on the same text wins, so "a" with 0 ends as released. Only false and 0 release
  // here; null, "", [] and the string "false" keep the text masked. In a cut-off reply the
  // complete items count and the unfinished one is dropped. A malformed item ends the reading of
  // its list, so "c" is lost, but "missed" is still read.
  const std::pair<TextView, const char*> cases[] = {
      {UR"(<THINK>{"results":[{"text":"x"}]}</THINK>```JSON {"results":[{"text":"a"}]} ```)", "+a"},
      {UR"(结果：{"results":[{"text":"a\"}","sensitive":false}]} 以上。{"results":[]})", "-a\"}"},
      {UR"({"results":[{"text":"a"},{"text":"a","sensitive":0},{"text":7}]})", "-a"},
      {UR"({"results":[{"text":"a","sensitive":null},{"text":"b","sensitive":""},
           {"text":"c","sensitive":[]},{"text":"d","sensitive":"false"}]})",
       "+a+b+c+d"},
      {UR"({"missed":[{"text":" 王五 "},{"text":" "},"x"]})", "?王五"},
      {UR"({"results":[{"text":"a","sensitive":false}, {"text":"b"},{"text":"c","sensitive":fal)", "-a+b"},
      {UR"({"results":[{"text":"a"},{"text":"b",},{"text":"c"}],"missed":[{"text":"m"}]})", "+a?m"},
      {U"抱歉，我无法判断。", ""},
      {U"", ""},
  };
  for (const auto& [reply, reading] : cases) EXPECT_EQ(reading_of(reply), reading) << to_utf8(reply);
}

TEST(ArbiterReply, RefusesJsonOfAnotherShape) {
  // Unlike prose, which reads as an empty decision, these parse as JSON and so must throw.
  for (const TextView reply :
       {U"[]", UR"({"results":["a"]})", UR"({"results":"a"})", UR"({"missed":true})"}) {
    EXPECT_THROW(parse_segment(reply), Error) << to_utf8(reply);
  }
}

}  // namespace
}  // namespace velmora::arbiter
