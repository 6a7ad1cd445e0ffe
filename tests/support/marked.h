// Spans written inside their text, so that a table of cases reads at a glance:
//
//   "邮编：⟦100080|DATE_TIME⟧"      a span and its label
//   "⟦某某公司|ORGANIZATION|0.34⟧"  with a score, which is otherwise 0.85
//
// Marks may nest.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/span.h"

namespace velmora::test {

struct Marked {
  Text text;
  Spans spans;  // in the order in which they open
};

Marked parse_marked(std::string_view marked);

// The reverse, without scores. Crossing spans are written too, but do not read back.
std::string render_marked(TextView text, const Spans& spans);

struct PassCase {
  std::string_view input;
  std::string_view expected = {};  // left out when the pass is to change nothing
};

// Runs `pass` on each input and compares ranges and labels, in any order.
void expect_pass(const std::function<Spans(TextView, const Spans&)>& pass,
                 std::initializer_list<PassCase> cases);

}  // namespace velmora::test
