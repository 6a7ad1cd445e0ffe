/*
 * Turns the results of an evaluation into text for a reader, without computing scores of its own.
 * Each public function collects finished lines in a vector and joins them at the end, which is why
 * no line feed trails. Numbers go through one printf-like helper, so that columns and decimals
 * look the same on every machine. Findings take a longer way: each becomes one line, is filed
 * under its heading and entity, and the groups are then joined.
 */
#include "core/eval/summary.h"

#include <QString>
#include <span>

namespace velmora::eval {
namespace {

constexpr std::size_t MAX_FAILED_SHOWN = 20;

using Lines = std::vector<std::string>;

// The first part is known by its address, not by its content, so empty or equal parts still get
// their separators.
std::string joined(std::span<const std::string> parts, std::string_view separator = "\n") {
  std::string result;
  for (const std::string& part : parts) result.append(&part == parts.data() ? "" : separator).append(part);
  return result;
}

// Unlike the C library's, Qt's formatting ignores the locale.
template <class... Values>
std::string printed(const char* format, Values... values) {
  return QString::asprintf(format, values...).toStdString();
}

std::string scores_line(const char* name, const Scores& scores) {
  return printed("%-6s P/R/F1: %.3f / %.3f / %.3f", name, scores.precision(), scores.recall(), scores.f1());
}

std::string share_line(const std::string& name, Share share) {
  return printed("%-38s %6.2f%%  %d/%d", name.c_str(), 100 * share.rate(), share.count, share.total);
}

// The order of the tests matters: `fails_case` is asked only once misses and constraints are ruled
// out, and there it separates a broken "keep" from other masked text.
const char* heading_of(const Finding& finding) {
  if (finding.error.kind == ErrorKind::FalseNegative) return "MISS";
  if (finding.error.kind == ErrorKind::Constraint) return "RULE";
  return finding.fails_case ? "KEEP" : "OVER";
}

std::string finding_line(const Finding& finding) {
  const AttributedError& error = finding.error;
  std::string cause(root_cause_label(error.root_cause));
  // The stage that lost the span goes before the one that introduced the error. When neither is
  // set, the cause stands alone.
  if (const auto& stage = error.stage_lost ? error.stage_lost : error.stage_introduced) {
    cause += " at " + *stage;
  }
  const Text change = concat(finding.context, U" => ", finding.output);
  // Line feeds and tabs become visible signs, so that a context that spans lines still fits the
  // one line of its finding.
  return joined(Lines{heading_of(finding), finding.entity_type, error.case_id, cause + ":",
                      to_utf8(replace_all(replace_all(change, U"\n", U"⏎"), U"\t", U"⇥"))},
                " ");
}

}  // namespace

std::string format_summary(const EvalReport& report) {
  const CorpusMetrics& metrics = report.metrics;
  Lines lines{"=== Desensitization accuracy evaluation ===",
              "Gold: " + path_to_utf8(report.gold_path),
              printed("Cases: %d/%d passed (%.1f%%)", metrics.cases_passed, metrics.cases_total,
                      100 * metrics.case_pass_rate()),
              scores_line("Micro", metrics.micro()),
              scores_line("Mask", metrics.mask),
              scores_line("Keep", metrics.keep)};
  if (!metrics.by_root_cause.empty()) lines.emplace_back("Root causes:");
  for (const auto& [label, count] : metrics.by_root_cause) {
    lines.push_back("  " + std::string(label) + ": " + std::to_string(count));
  }
  if (const auto& baseline = report.baseline) {
    lines.push_back(printed("Baseline micro F1: %.4f -> %.4f (delta %+.4f, threshold -%.4f) [%s]",
                            baseline->baseline_f1, baseline->current_f1, baseline->delta_f1,
                            baseline->threshold, baseline->regression ? "REGRESSION" : "OK"));
  }
  const Lines failed = report.failed_cases();
  // With 23 failed cases, 20 ids are listed, the heading still says 23, and a last line adds "...
  // and 3 more".
  const std::size_t shown = std::min(failed.size(), MAX_FAILED_SHOWN);
  if (shown > 0) {
    lines.push_back(printed("Failed cases (%zu): ", failed.size()) + joined({failed.data(), shown}, ", "));
  }
  if (failed.size() > shown) lines.push_back(printed("  ... and %zu more", failed.size() - shown));
  return joined(lines);
}

std::string format_coverage(const CorpusMetrics& metrics) {
  Lines lines{share_line("Sensitive spans fully hidden:", metrics.hidden())};
  for (const auto& [entity_type, share] : metrics.hidden_by_entity) {
    lines.push_back(share_line("  " + entity_type, share));
  }
  lines.push_back(share_line("Harmless characters masked:", metrics.harmless_masked));
  lines.push_back(share_line("Harmless digits masked as quantities:", metrics.harmless_quantities));
  return joined(lines);
}

std::string format_findings(const CorpusMetrics& metrics) {
  // The map sorts by heading and then by entity, so KEEP comes first, followed by MISS, OVER and
  // RULE. Its keys are views into literals and into `metrics`, which must stay unchanged while the
  // map lives.
  std::map<std::pair<std::string_view, std::string_view>, Lines> groups;
  for (const CaseResult& result : metrics.case_results) {
    for (const Finding& finding : result.findings) {
      groups[{heading_of(finding), finding.entity_type}].push_back(finding_line(finding));
    }
  }
  Lines blocks;
  for (const auto& group : groups) blocks.push_back(joined(group.second));
  return joined(blocks);
}

}  // namespace velmora::eval
