/*
 * Runs the Chinese entity engine once over a tagged text, and prints its speed and how well its
 * spans agree with the tags. The tagged file becomes one text with a list of spans, and the engine
 * gets that same text, so offsets on both sides mean the same characters. Both lists are then
 * reduced to sets of range and type, and a hit needs both to be equal.
 */
#include <cstdio>

#include "base/error.h"
#include "bench.h"
#include "core/nlp/hanlp_pipeline.h"

namespace velmora::bench {
namespace {

using Findings = std::set<std::pair<Range, Entity>>;

struct TaggedText {
  Text text;  // a line for each sentence
  Spans entities;
};

// Lines of a character and its tag (O, B-PER, I-LOC, ...), with a blank line between sentences.
TaggedText read_bio(const Path& file) {
  static const std::map<TextView, Entity> types{
      {U"PER", Entity::Person}, {U"LOC", Entity::Location}, {U"ORG", Entity::Organization}};
  const Text lines = from_utf8(read_file(file));
  TaggedText result;
  for (const TextView line : split(lines, U"\n")) {
    const Offset at = length(result.text);
    // Each input line adds exactly one character, a blank one a newline, so `at` is the offset of
    // this line's character.
    result.text += trim(line).empty() ? U'\n' : line.front();
    const TextView tag = trim(slice_from(line, 1));
    const auto type = types.find(slice_from(tag, 2));
    if (type == types.end()) continue;
    Spans& entities = result.entities;
    // An I- tag extends the last span only if that ends here and has the same type. B-PER, I-PER,
    // I-PER from offset 4 give {4, 7}; an I-LOC next opens a span of its own at 7.
    if (tag.starts_with(U"I-") && !entities.empty() && entities.back().end == at &&
        entities.back().is(type->second)) {
      ++entities.back().end;
    } else {
      entities.push_back({{at, at + 1}, type->second});
    }
  }
  // Recall divides by the number of tagged entities, so a file without any is refused here.
  if (result.entities.empty()) throw InputError("no tagged entity in " + path_to_utf8(file));
  return result;
}

Findings scored(const Spans& spans) {
  Findings findings;
  for (const Span& span : spans) {
    // Other types have no tag in the file and would count against precision.
    if (span.is(Entity::Person, Entity::Location, Entity::Organization))
      findings.emplace(span, span.entity_type);
  }
  return findings;
}

}  // namespace

void measure_entities(const Arguments& arguments) {
  const TaggedText gold = read_bio(path_from_utf8(arguments[0]));
  const nlp::ZhNlpCpuSettings settings = nlp::load_zh_nlp_cpu_settings();
  std::optional<nlp::HanlpPipeline> engine;
  const double load_seconds = seconds_for([&] { engine.emplace(settings); });
  nlp::NlpArtifacts artifacts;
  const double seconds = seconds_for([&] { artifacts = engine->process_text(gold.text); });

  const Findings wanted = scored(gold.entities);
  const Findings found = scored(artifacts.entities);
  const double hits =
      std::ranges::count_if(found, [&](const auto& finding) { return wanted.contains(finding); });
  // The reader put in the newlines, so they do not count towards the speed.
  const double characters = length(gold.text) - std::ranges::count(gold.text, U'\n');
  std::printf("threads=%d batch=%d load_seconds=%.3f\n", settings.torch_threads, settings.sentence_batch_size,
              load_seconds);
  // With nothing found the divisor becomes 1, and precision prints as 0.0.
  std::printf("precision=%.1f recall=%.1f\n", 100 * hits / std::max<double>(found.size(), 1),
              100 * hits / wanted.size());
  // 8 hits among 10 found and 10 wanted give 1600 / 20 = 80.0.
  std::printf("f1=%.1f chars_per_second=%.0f\n", 200 * hits / (found.size() + wanted.size()),
              characters / seconds);
}

}  // namespace velmora::bench
