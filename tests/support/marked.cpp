#include "support/marked.h"

#include <gtest/gtest.h>

namespace velmora::test {

Marked parse_marked(std::string_view marked) {
  const Text source = from_utf8(marked);
  Marked result;
  std::vector<std::size_t> open;
  for (Offset i = 0; i < length(source); ++i) {
    if (source[i] == U'⟦') {
      open.push_back(result.spans.size());
      result.spans.push_back({{length(result.text), 0}});
    } else if (source[i] == U'|' && !open.empty()) {
      const Offset close = find(source, U"⟧", i).value();
      const auto fields = split(slice(source, i + 1, close), U"|");
      Span& span = result.spans[open.back()];
      span.end = length(result.text);
      span.entity_type = entity_from_label(to_utf8(fields[0])).value();
      span.score = fields.size() > 1 ? std::strtod(to_utf8(fields[1]).c_str(), nullptr) : 0.85;
      open.pop_back();
      i = close;
    } else {
      result.text.push_back(source[i]);
    }
  }
  return result;
}

std::string render_marked(TextView text, const Spans& spans) {
  Spans innermost_first = spans;
  std::ranges::sort(innermost_first, {},
                    [](const Span& span) { return std::pair(-span.start, span.entity_type); });
  std::string result;
  for (Offset i = 0; i <= length(text); ++i) {
    for (const Span& span : innermost_first) {
      if (span.end == i)
        result.append(span.empty() ? "⟦|" : "|").append(entity_label(span.entity_type)).append("⟧");
    }
    for (const Span& span : spans) result += span.start == i && !span.empty() ? "⟦" : "";
    result += to_utf8(after(text, i, 1));
  }
  return result;
}

void expect_pass(const std::function<Spans(TextView, const Spans&)>& pass,
                 std::initializer_list<PassCase> cases) {
  for (const auto& [input, expected] : cases) {
    const Marked given = parse_marked(input);
    const Marked wanted = parse_marked(expected.empty() ? input : expected);
    EXPECT_EQ(render_marked(given.text, pass(given.text, given.spans)),
              render_marked(wanted.text, wanted.spans))
        << "for " << input;
  }
}

}  // namespace velmora::test
