// Reads the model's reply, which may come after a reasoning block, in a code fence, among prose, or cut off.
#pragma once

#include <map>
#include <vector>

#include "base/text.h"

namespace velmora::arbiter {

struct Verdict {
  Text text;
  bool sensitive = true;
  Text type;  // the model's own word, such as 人名; unchecked

  friend bool operator==(const Verdict&, const Verdict&) = default;
};

// By the text that the model echoed, which need not be one that it was asked about.
using Verdicts = std::map<Text, Verdict, std::less<>>;

// Something sensitive that the model saw outside the candidates.
struct MissedEntity {
  Text text;
  Text type;

  friend bool operator==(const MissedEntity&, const MissedEntity&) = default;
};

// What one call gave.
struct SegmentDecision {
  Verdicts verdicts;
  std::vector<MissedEntity> missed;
  bool ok = false;  // set by whoever accepts the reply
};

// The first object with balanced braces, or what there is of it. Without any brace, the cleaned reply.
Text extract_json_object(TextView content);

// Of a damaged reply the items before the damage count; prose gives an empty decision. Only a plain false or
// 0 releases a text. Throws Error for JSON of another shape.
SegmentDecision parse_segment(TextView content);

}  // namespace velmora::arbiter
