// Which person spans name the same person. Pure.
#pragma once

#include <map>

#include "core/span.h"

namespace velmora {

// The name without white space, case and an English honorific: "Mr. Qrs Tuv" is "qrstuv". Empty when the
// range names nobody.
Text person_identity_key(TextView text, Range range);

struct PersonNumbers {
  std::map<Range, int> numbers;  // from 1, in the order of each person's first mention
  int count = 0;
};

// Spans with one key are one person. So are a Latin given name and a longer Latin name that begins with it,
// when the longer comes first or the two stand near each other. A span with an empty key gets no number.
PersonNumbers person_span_to_placeholder_num(TextView text, const Spans& person_spans);

}  // namespace velmora
