/*
 * Carries one evaluation from the corpus file to a finished report. run_evaluation loads and
 * checks the corpus, has it scored, and then either stores the scores as the new baseline or
 * compares them with a stored one. A regression is a result in the report, not an exception,
 * whereas a malformed file throws. The snapshot saved here is what compare_to_baseline later
 * reads, so their keys must stay in step.
 */
#include "core/eval/runner.h"

#include <QDateTime>
#include <chrono>
#include <cmath>

#include "core/eval/data_file.h"

namespace velmora::eval {
namespace {

constexpr std::size_t MAX_ISSUES_SHOWN = 30;

// Keeps six decimals: 26/31, about 0.8387097, becomes 0.83871.
double rounded(double value) {
  return std::nearbyint(value * 1e6) / 1e6;
}

// 2025-03-01T08:30:00.123456+00:00
std::string utc_time_stamp() {
  using namespace std::chrono;
  const auto micros = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
  // For UTC the ISO form ends in Z, which chopped(1) removes to make room for the fraction. 4500
  // microseconds become .004500, and a full second gets no fraction.
  QString stamp = QDateTime::fromSecsSinceEpoch(micros / 1'000'000).toUTC().toString(Qt::ISODate).chopped(1);
  if (const int fraction = static_cast<int>(micros % 1'000'000)) {
    stamp += QString::asprintf(".%06d", fraction);
  }
  return stamp.toStdString() + "+00:00";
}

Json load_baseline(const Path& path) {
  Json baseline = read_data_file(path);
  const auto is_sound = [&](const char* group) {
    // A group may be absent, but one that is present must be an object. The condition below tests
    // the whole value first, so groups are looked up only inside an object.
    return !baseline.contains(group) || baseline[group].is_object();
  };
  if (!baseline.is_object() || !is_sound("micro") || !is_sound("mask") || !is_sound("keep")) {
    throw DataFileError("the baseline and its score groups must be objects", path);
  }
  return baseline;
}

void warn_of_issues(const GoldCorpus& corpus, const EvalOptions& options) {
  std::vector<std::string> issues = validate_gold_corpus(corpus);
  if (issues.empty() || !options.warn) return;
  // The minimum keeps resize from padding a shorter list with blank entries; issues beyond the
  // limit are left out.
  issues.resize(std::min(issues.size(), MAX_ISSUES_SHOWN));
  std::string warning = "gold corpus has validation issues (continuing):";
  for (const std::string& issue : issues) warning += "\n- " + issue;
  options.warn(warning);
}

}  // namespace

// Rounding happens here, for the report; `regression` was decided on the unrounded values.
Json BaselineComparison::to_dict() const {
  return {{"baseline_f1", rounded(baseline_f1)},
          {"current_f1", rounded(current_f1)},
          {"delta_f1", rounded(delta_f1)},
          {"regression", regression},
          {"threshold", threshold},
          {"baseline_path", path_to_utf8(baseline_path)},
          {"details", details}};
}

std::vector<std::string> EvalReport::failed_cases() const {
  std::vector<std::string> ids;
  for (const CaseResult& result : metrics.case_results) {
    if (!result.passed) ids.push_back(result.case_id);
  }
  return ids;
}

Json EvalReport::to_dict() const {
  Json dict{
      {"generated_at", generated_at}, {"gold_path", path_to_utf8(gold_path)}, {"metrics", metrics.to_dict()}};
  if (baseline) dict["baseline"] = baseline->to_dict();
  return dict;
}

EvalReport run_evaluation(const Analyzer& analyzer, const EvalOptions& options) {
  const GoldCorpus corpus = load_gold_corpus(options.gold_path);
  warn_of_issues(corpus, options);
  EvalReport report{.gold_path = options.gold_path};
  // Impossible offsets come to light during scoring, which does not know the path; blaming adds
  // the corpus file to such an error.
  report.metrics = blaming(
      options.gold_path, [&] { return compute_corpus_metrics(corpus, analyzer, options.trace_rule_steps); });

  // An update takes the place of the comparison, so such a report has no baseline and cannot show
  // a regression. A baseline file that does not exist is no error either.
  if (options.update_baseline && !options.baseline_path.empty()) {
    save_baseline(report.metrics, options.baseline_path);
  } else if (is_file(options.baseline_path)) {
    report.baseline = compare_to_baseline(report.metrics, options.baseline_path, options.threshold);
  }
  report.generated_at = utc_time_stamp();
  return report;
}

BaselineComparison compare_to_baseline(const CorpusMetrics& metrics, const Path& baseline_path,
                                       double threshold) {
  const Json baseline = load_baseline(baseline_path);
  const Json& micro = member(baseline, "micro");
  // micro.f1 is preferred, and the snapshot stores it unrounded, unlike micro_f1. With neither
  // present 1.0 is assumed, so a current F1 below 1 - threshold is a regression.
  const auto stored = real_form(micro.contains("f1") ? micro["f1"] : baseline.value("micro_f1", Json(1.0)));
  // Nothing compares as less than NaN, so such a baseline would let every regression through.
  if (!stored || !std::isfinite(*stored)) {
    throw DataFileError("the baseline F1 is not a finite number", baseline_path);
  }

  const double current = metrics.micro().f1();
  // The test for a regression is strict. With a threshold of 0.01 and a baseline of 0.90, a
  // current 0.88 is one (-0.02) and 0.895 is not (-0.005).
  return {.baseline_f1 = *stored,
          .current_f1 = current,
          .delta_f1 = current - *stored,
          .regression = current - *stored < -threshold,
          .threshold = threshold,
          .baseline_path = baseline_path,
          .details = {{"baseline_mask_f1", member(member(baseline, "mask"), "f1")},
                      {"baseline_keep_f1", member(member(baseline, "keep"), "f1")},
                      {"current_mask_f1", rounded(metrics.mask.f1())},
                      {"current_keep_f1", rounded(metrics.keep.f1())}}};
}

Json metrics_snapshot(const CorpusMetrics& metrics) {
  return {{"generated_at", utc_time_stamp()},
          {"cases_total", metrics.cases_total},
          {"cases_passed", metrics.cases_passed},
          {"case_pass_rate", rounded(metrics.case_pass_rate())},
          {"micro_f1", rounded(metrics.micro().f1())},
          {"micro", metrics.micro().to_dict()},
          {"mask", metrics.mask.to_dict()},
          {"keep", metrics.keep.to_dict()},
          {"by_root_cause", metrics.root_causes_dict()}};
}

void save_baseline(const CorpusMetrics& metrics, const Path& path) {
  write_data_file(path, metrics_snapshot(metrics));
}

void write_report(const EvalReport& report, const Path& path) {
  write_data_file(path, report.to_dict());
}

}  // namespace velmora::eval
