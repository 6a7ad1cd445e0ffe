/*
 * Parses the arguments, runs one evaluation and turns its outcome into text and an exit code.
 * Warnings and errors go to `errors`, findings and summaries to `output`. Exceptions of the
 * evaluation are handled in run_command_line, so evaluate itself returns just 0 or 1.
 */
#include "core/eval/command_line.h"

#include <QCommandLineParser>
#include <ostream>

#include "core/eval/data_file.h"
#include "core/eval/summary.h"

namespace velmora::eval {
namespace {

constexpr const char* USAGE =
    "usage: velmora-eval [--gold PATH] [--baseline PATH] [--update-baseline] [--trace-rule-steps] "
    "[--report PATH]\n";

int evaluate(const QCommandLineParser& parser, const Path& project_root, const Analyzer& analyzer,
             std::ostream& output, std::ostream& errors) {
  const auto path_option = [&](const char* name, const Path& otherwise) {
    return parser.isSet(name) ? path_from_utf8(parser.value(name).toStdString()) : otherwise;
  };
  const EvalReport report = run_evaluation(
      analyzer, {.gold_path = path_option("gold", project_root / DEFAULT_GOLD_PATH),
                 .baseline_path = path_option("baseline", project_root / DEFAULT_BASELINE_PATH),
                 .trace_rule_steps = parser.isSet("trace-rule-steps"),
                 .update_baseline = parser.isSet("update-baseline"),
                 .warn = [&](const std::string& warning) { errors << warning << '\n'; }});
  if (const Path file = path_option("report", {}); !file.empty()) write_report(report, file);

  if (const std::string findings = format_findings(report.metrics); !findings.empty()) {
    output << findings << "\n\n";
  }
  output << format_summary(report) << "\n\n" << format_coverage(report.metrics) << '\n';
  // Failed cases alone do not change the code. It depends on the comparison, which is absent after
  // a baseline update or when there is no baseline file, and then it is 0.
  return report.baseline && report.baseline->regression ? 1 : 0;
}

}  // namespace

int run_command_line(const QStringList& arguments, const Path& project_root, const Analyzer& analyzer,
                     std::ostream& output, std::ostream& errors) {
  QCommandLineParser parser;
  for (const char* name : {"gold", "baseline", "report"}) parser.addOption({name, {}, "PATH"});
  for (const char* name : {"update-baseline", "trace-rule-steps"}) parser.addOption(QCommandLineOption(name));
  // parse() reports an unknown option by returning false, where process() would end the program.
  if (!parser.parse(arguments) || !parser.positionalArguments().empty()) {
    errors << USAGE;
    return 2;
  }
  try {
    return evaluate(parser, project_root, analyzer, output, errors);
  } catch (const DataFileError& error) {
    // Handled ahead of the general case because the path is kept apart from what().
    errors << path_to_utf8(error.file()) << ": " << error.what() << '\n';
  } catch (const std::runtime_error& error) {
    errors << error.what() << '\n';
  }
  return 2;
}

}  // namespace velmora::eval
