// One evaluation: load the corpus, score the pipeline on it, and compare with the baseline or replace that.
// A faulty corpus or baseline throws DataFileError; a file that cannot be read or written throws Error.
#pragma once

#include "core/eval/metrics.h"

namespace velmora::eval {

// Relative to the root of the project.
constexpr const char* DEFAULT_GOLD_PATH = "eval/gold";
constexpr const char* DEFAULT_BASELINE_PATH = "eval/baselines/current.json";
// The drop of the micro F1 that is tolerated.
constexpr double DEFAULT_THRESHOLD = 0.005;

struct BaselineComparison {
  double baseline_f1 = 0;
  double current_f1 = 0;
  double delta_f1 = 0;
  bool regression = false;
  double threshold = DEFAULT_THRESHOLD;
  Path baseline_path;
  Json details = Json::object();  // the F1 of "mask" and of "keep", then and now

  Json to_dict() const;
};

struct EvalReport {
  std::string generated_at;
  Path gold_path;
  CorpusMetrics metrics;
  std::optional<BaselineComparison> baseline;

  std::vector<std::string> failed_cases() const;
  Json to_dict() const;
};

struct EvalOptions {
  Path gold_path = DEFAULT_GOLD_PATH;
  Path baseline_path = DEFAULT_BASELINE_PATH;  // no comparison when empty, or when there is no such file
  double threshold = DEFAULT_THRESHOLD;
  bool trace_rule_steps = false;
  bool update_baseline = false;                  // in place of the comparison
  std::function<void(const std::string&)> warn;  // hears of the validation issues, which do not stop the run
};

EvalReport run_evaluation(const Analyzer& analyzer, const EvalOptions& options = {});

// A baseline that states no F1 counts as 1.
BaselineComparison compare_to_baseline(const CorpusMetrics& metrics, const Path& baseline_path,
                                       double threshold = DEFAULT_THRESHOLD);

// What a baseline file holds.
Json metrics_snapshot(const CorpusMetrics& metrics);
void save_baseline(const CorpusMetrics& metrics, const Path& path);
void write_report(const EvalReport& report, const Path& path);

}  // namespace velmora::eval
