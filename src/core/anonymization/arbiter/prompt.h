// What the model is told, and the form in which it is to answer.
#pragma once

#include <string>
#include <vector>

#include "base/json.h"
#include "core/anonymization/arbiter/reply.h"

namespace velmora::arbiter {

using Candidates = std::vector<Text>;

// 句子：…, and on a second line 候选：["…", "…"].
std::string build_user_prompt(TextView text, const Candidates& candidates);

// A reply as the model is to write it.
std::string format_reply(const std::vector<Verdict>& results, const std::vector<MissedEntity>& missed);

// The rule book, six worked examples as earlier turns, and the question.
Json build_messages(TextView text, const Candidates& candidates);

// The JSON schema of a reply.
const Json& output_schema();

}  // namespace velmora::arbiter
