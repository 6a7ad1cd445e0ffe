#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "core/span.h"

namespace velmora {

// What one run of the pipeline held after each stage, and how long the stage took. The blocks of a document
// add up under one name, with offsets in the whole text. Not thread-safe.
class StageLog {
public:
  enum class Detail {
    Times,        // no spans are kept
    FixedStages,  // "ner_raw", "after_result_rules" and their like, and the "merge:" steps
    RuleSteps,    // also a "rule:" stage for each rule
  };
  using Duration = std::chrono::steady_clock::duration;

  struct Stage {
    std::string name;
    Spans spans;
    Duration time{};
  };

  explicit StageLog(Detail detail = Detail::FixedStages) : detail_(detail) {}

  Detail detail() const { return detail_; }

  // Adds `spans`, moved right by `base`, and `time` to the stage `name`; a new name goes last.
  void record(std::string_view name, const Spans& spans, Offset base = 0, Duration time = {});

  // In the order of the pipeline.
  const std::vector<Stage>& stages() const { return stages_; }
  // Null when there is no such stage.
  const Stage* stage(std::string_view name) const;

  // The ranges that were in the end replaced by a placeholder.
  const Spans& final_spans() const { return final_spans_; }
  void set_final_spans(Spans spans) { final_spans_ = std::move(spans); }

private:
  Detail detail_;
  std::vector<Stage> stages_;
  Spans final_spans_;
};

}  // namespace velmora
