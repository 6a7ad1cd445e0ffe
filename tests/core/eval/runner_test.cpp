#include "core/eval/runner.h"

#include <gmock/gmock.h>

#include <sstream>

#include "core/eval/command_line.h"
#include "core/eval/data_file.h"
#include "core/eval/summary.h"

namespace velmora::eval {
namespace {

using testing::HasSubstr;

// Takes 建国 and 法院 for names, and masks every digit as a quantity.
MaskedText analyze(const FlatText& source, const MaskOptions& options) {
  // The evaluation must switch the arbiter off by itself; this expectation checks that on every
  // call.
  EXPECT_FALSE(options.use_arbiter);
  MaskedText masked;
  Spans names;
  for (const Range range : Regex(UR"(建国|法院|\d)").find_ranges(source.text)) {
    masked.edits.push_back({range, range.length() == 1 ? U"*" : U"[姓名1]"});
    // Digits are edited in the text but not logged as spans. They therefore count among the masked
    // characters without giving a finding of their own.
    if (range.length() > 1) names.push_back({range});
  }
  // Stage and final spans are the same, so a wrongly masked name is traced back to ner_raw.
  options.log->record("ner_raw", names);
  options.log->set_final_spans(names);
  masked.text = apply_edits(source.text, masked.edits);
  return masked;
}

// Each text is one mask annotation, met or not by what analyze leaves readable. Of 欧阳建国 the
// surname 欧阳 remains, so it fails; of the phone number only brackets, a space and a hyphen remain,
// so it passes. What may remain depends on the type: 元 is harmless in an amount but not before a
// person's name. Numerals that are not plain digits, such as 伍 or 〇, stay readable here and fail
// the case.
TEST(Metrics, AMaskIsMetWhenNothingTellingStaysReadable) {
  const std::tuple<const char32_t*, const char*, bool> cases[] = {
      {U"建国", "PERSON", true},
      {U"欧阳建国", "PERSON", false},
      {U"元建国", "PERSON", false},
      {U"(010) 6543-2100", "PHONE_NUMBER", true},
      {U"人民币¥1,200.50万元整", "MONEY", true},
      {U"1万零伍元", "MONEY", false},
      {U"2024年3月", "DATE_TIME", true},
      {U"同年3月底", "DATE_TIME", true},
      {U"2〇24年", "DATE_TIME", false},
  };
  for (const auto& [text, entity_type, met] : cases) {
    const GoldCase gold = GoldCaseBuilder{{"a", text}}.add_mask(text, entity_type).build();
    EXPECT_EQ(compute_corpus_metrics({.cases = {gold}}, analyze).cases_passed == 1, met) << to_utf8(text);
  }
}

// In the first case 欧阳 stays readable and 法院 is masked inside a text to keep. The second also has
// 法院 masked, but without an annotation there; this is reported as OVER and the case still passes.
TEST(Metrics, ReportsMissesMaskedHarmlessTextAndBrokenConstraints) {
  GoldCaseBuilder failing{{.id = "a",
                           .text = U"甲方欧阳建国\n人民法院",
                           .required_surfaces = {U"甲方", U"法院"},
                           .forbidden_patterns = {U"欧.", U"建国"}}};
  failing.add_mask(U"欧阳建国", "PERSON").add_keep(U"甲方").add_keep(U"人民法院");
  const GoldCase passing = GoldCaseBuilder{{"b", U"建国 法院3台"}}.add_mask(U"建国", "PERSON").build();
  const CorpusMetrics metrics = compute_corpus_metrics({.cases = {failing.build(), passing}}, analyze);

  // The constraints are tested on the masked text: 欧. still finds 欧阳, 建国 no longer matches, and
  // the required 法院 is gone.
  EXPECT_EQ(format_findings(metrics),
            "KEEP PERSON a NER_FALSE_POSITIVE at ner_raw: 甲方欧阳建国⏎⟦人民法院⟧ => 人民[姓名1]\n"
            "MISS PERSON a NER_MISS: 甲方⟦欧阳建国⟧⏎人民法院 => 欧阳[姓名1]\n"
            "OVER PERSON b NER_FALSE_POSITIVE at ner_raw: 建国 ⟦法院⟧3台 => [姓名1]\n"
            "RULE forbidden_pattern a CONSTRAINT: 欧. => 欧阳\n"
            "RULE required_surface a CONSTRAINT: 法院 => ");
  // Outside the mask annotations, and without white space, there are six characters in the first
  // case (甲方人民法院) and four in the second (法院3台). Both 法院 make 4 of 10; the masked 3 is counted on
  // its own line.
  EXPECT_EQ(format_coverage(metrics),
            "Sensitive spans fully hidden:           50.00%  1/2\n"
            "  PERSON                                50.00%  1/2\n"
            "Harmless characters masked:             40.00%  4/10\n"
            "Harmless digits masked as quantities:   10.00%  1/10");
  // Two of the four annotations are met, so recall is 0.5; with precision 0.4 this gives F1 = 2 ×
  // 0.4 × 0.5 / 0.9 = 0.444. That is 0.0556 below the baseline, past the threshold of 0.005.
  EXPECT_EQ(format_summary({"", "gold", metrics, BaselineComparison{0.5, 0.4444, -0.0556, true}}),
            "=== Desensitization accuracy evaluation ===\n"
            "Gold: gold\n"
            "Cases: 1/2 passed (50.0%)\n"
            "Micro  P/R/F1: 0.400 / 0.500 / 0.444\n"
            "Mask   P/R/F1: 0.333 / 0.500 / 0.400\n"
            "Keep   P/R/F1: 0.500 / 0.500 / 0.500\n"
            "Root causes:\n  CONSTRAINT: 2\n  NER_FALSE_POSITIVE: 2\n  NER_MISS: 1\n"
            "Baseline micro F1: 0.5000 -> 0.4444 (delta -0.0556, threshold -0.0050) [REGRESSION]\n"
            "Failed cases (1): a");
}

// A project whose corpus scores a micro F1 of 0.5.
class EvalProgram : public testing::Test {
protected:
  EvalProgram() {
    // analyze masks 建国 but does not know 王磊, so one of the two annotations is met.
    write_data_file(gold_,
                    Json::parse(R"({"version": 1, "cases": [{"id": "a", "text": "建国王磊", "annotations": [
        {"action": "mask", "surface": "建国"}, {"action": "mask", "surface": "王磊"}]}]})"));
  }
  int run(const QStringList& options = {}) {
    // Both output streams go to printed_, emptied first so that a test sees the text of its latest
    // run alone.
    printed_.str("");
    return run_command_line(QStringList{"velmora-eval"} + options, root_.path(), analyze, printed_, printed_);
  }

  // The paths below are built from root_, so it has to be declared before them.
  TemporaryFolder root_;
  Path gold_ = root_.path() / DEFAULT_GOLD_PATH / "a.json";
  Path baseline_ = root_.path() / DEFAULT_BASELINE_PATH;
  std::ostringstream printed_;
};

TEST_F(EvalProgram, ComparesWithTheBaselineOnceItHasWrittenOne) {
  const Path report = root_.path() / "new/report.json";
  const QString report_option = QString::fromStdString("--report=" + path_to_utf8(report));
  EXPECT_EQ(run({"--update-baseline", report_option}), 0);
  // The run that writes the baseline has none to compare with, so its report lacks that entry.
  EXPECT_FALSE(read_data_file(report).contains("baseline"));
  EXPECT_EQ(run({report_option}), 0);
  EXPECT_EQ(read_data_file(report)["baseline"]["baseline_f1"], 0.5);
}

TEST_F(EvalProgram, ExitsByWhatTheBaselineHolds) {
  // The score is 0.5 and a drop of up to 0.005 is tolerated: 0.504 passes, 0.506 exits with 1. The
  // nested micro.f1 wins over micro_f1, and a number may be given as a string. Values that are not
  // finite or have the wrong type exit with 2, and the message then names the baseline file.
  const std::pair<const char*, int> cases[] = {
      {R"({"micro": {"f1": 0.504}, "micro_f1": 0.9})", 0},
      {R"({"micro_f1": "0.506"})", 1},
      {"{}", 1},
      {R"({"micro_f1": "nan"})", 2},
      {R"({"micro_f1": "-inf"})", 2},
      {R"({"micro": {"f1": null}})", 2},
      {R"({"micro_f1": 0.5, "mask": 1})", 2},
      {"[]", 2},
  };
  for (const auto& [content, code] : cases) {
    write_data_file(baseline_, Json::parse(content));
    EXPECT_EQ(run(), code) << content;
    EXPECT_THAT(printed_.str(), HasSubstr(code == 2 ? path_to_utf8(baseline_) : "Baseline micro F1"))
        << content;
  }
}

TEST_F(EvalProgram, WarnsOfADoubtfulCorpusAndRefusesABadOne) {
  // The copy repeats the id of the first case, which is only a warning; the run still ends with 0.
  std::filesystem::copy_file(gold_, gold_.parent_path() / "b.json");
  EXPECT_EQ(run(), 0);
  EXPECT_THAT(printed_.str(), HasSubstr("validation issues (continuing):\n- duplicate case id: a\n"));
  EXPECT_EQ(run({"--glod"}), 2);
  // a.json is now broken while b.json is still sound; one bad file refuses the whole corpus, and
  // nothing but its error is printed.
  write_file_atomically(gold_, R"({"version": 1, "cases": [{}]})");
  EXPECT_EQ(run(), 2);
  EXPECT_EQ(printed_.str(), path_to_utf8(gold_) + ": gold case missing id\n");
}

}  // namespace
}  // namespace velmora::eval
