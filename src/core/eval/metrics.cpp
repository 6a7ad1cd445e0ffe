/*
 * Runs the analyzer over a gold corpus and scores what can still be read in its output. For each
 * case a CaseScorer marks the fate of the source's characters from the edits, then judges the mask
 * annotations, the keep annotations, the remaining text and the constraints. Later steps use marks
 * left by earlier ones, so the order matters. Counts go straight into the shared CorpusMetrics,
 * while findings are gathered per case and decide whether it passed. Their errors are finally
 * tallied by root cause.
 */
#include "core/eval/metrics.h"

#include "core/anonymization/rules/temporal/currencies.h"

namespace velmora::eval {
namespace {

constexpr Offset CONTEXT_CHARS = 14;

// The currency stays readable beside a masked amount, whether a code, a sign or a word names it.
const Regex RE_MONEY_UNIT{concat(
    UR"(人民币|新[台臺][币幣]|澳[门門][元币幣]|[万亿]?(?:[美欧日港]元|港[币幣]|英镑|[元圆块])|[整正角分]|(?<![A-Za-z])(?:)",
    rules::MAJOR_CURRENCY_CODES, U"|", rules::CN_PROMOTE_EXTRA_ISO4217,
    UR"()(?![A-Za-z])|(?:US|HK|NT|MOP|S|A|C)(?=\$)|(?i:yuan|dollars?))")};
// 去年 has to match as a whole: with the lone 年 alone, 去 would count as a readable character of the
// date.
const Regex RE_DATE_UNIT{U"[同当去本次]年|[年月日号时分份底初末]|第|季度"};
const Regex RE_PERCENT_UNIT{U"[百千万]分之|[成折]"};

// The ranges are offsets into `surface`, not into the text of the case. Types other than these
// three excuse no words.
Ranges unit_words(TextView surface, const std::optional<std::string>& entity_type) {
  const auto entity = entity_from_label(entity_type.value_or(""));
  if (entity == Entity::Money) return RE_MONEY_UNIT.find_ranges(surface);
  if (entity == Entity::DateTime) return RE_DATE_UNIT.find_ranges(surface);
  if (entity == Entity::Percent) return RE_PERCENT_UNIT.find_ranges(surface);
  return {};
}

// The longest stretches of `range` in which `holds` is true of every offset.
template <class Predicate>
Ranges runs_where(Range range, Predicate holds) {
  Ranges runs;
  for (Offset at = range.start; at < range.end; ++at) {
    if (!holds(at)) continue;
    // Offsets 3, 4, 5 and 8 give the half-open runs 3–6 and 8–9: at 8 the last run ends at 6, so a
    // new one is opened.
    if (runs.empty() || runs.back().end != at) runs.push_back({at, at});
    ++runs.back().end;
  }
  return runs;
}

// Scores one run of one case into the metrics of its corpus.
class CaseScorer {
public:
  CaseScorer(const GoldCase& gold, const MaskedText& masked, const StageLog& trace, CorpusMetrics& metrics)
      : gold_(gold), masked_(masked), trace_(trace), metrics_(metrics), characters_(gold.text.size()) {
    for (const Edit& edit : masked.edits) {
      // An edit whose text is not a numbered placeholder is taken for a masked digit. Below, at()
      // throws std::out_of_range for an edit that leaves the source.
      const Fate fate = parse_numbered_placeholder(edit.text) ? Fate::Replaced : Fate::MaskedDigit;
      for (Offset at = edit.start; at < edit.end; ++at) characters_.at(at).fate = fate;
    }
  }

  // Needs an rvalue because it moves the findings out. The sensitive marks and the broken keeps
  // must be complete before score_harmless_text reads them.
  CaseResult score() && {
    for (const GoldAnnotation& annotation : gold_.mask_annotations()) score_mask(annotation);
    for (const GoldAnnotation& annotation : gold_.keep_annotations()) score_keep(annotation);
    score_harmless_text();
    check_constraints();
    // A braced list is evaluated from left to right, so the findings are judged before they are
    // moved.
    return {gold_.id, std::ranges::none_of(findings_, &Finding::fails_case), std::move(findings_)};
  }

private:
  enum class Fate { Readable, Replaced, MaskedDigit };
  struct Character {
    Fate fate = Fate::Readable;
    bool sensitive = false;
  };

  Range whole() const { return {0, length(gold_.text)}; }
  Range range_of(const GoldAnnotation& annotation) const {
    return intersection(annotation.as_span(), whole()).value_or(Range{});
  }

  void score_mask(const GoldAnnotation& annotation) {
    const Range range = range_of(annotation);
    for (Offset at = range.start; at < range.end; ++at) characters_[at].sensitive = true;
    const Ranges units = unit_words(slice(gold_.text, range), annotation.entity_type);
    // A leak is a readable letter or digit outside the unit words. For 300元 at 10–14 the unit lies
    // at 3–4 of the slice; offset 13 shifted by -10 falls on it, so a readable 元 is no leak, while
    // a readable 3 at offset 10 is one.
    const Ranges leaks = runs_where(range, [&](Offset at) {
      const char32_t c = gold_.text[at];
      return characters_[at].fate == Fate::Readable && (is_alnum(c) || c == U'〇') &&
             !overlaps_any(Range{at, at + 1}.shifted(-range.start), units);
    });

    const std::string entity_type = annotation.entity_type.value_or("UNTYPED");
    metrics_.hidden_by_entity[entity_type].add(leaks.empty());
    if (leaks.empty()) {
      ++metrics_.mask.true_positives;
      return;
    }
    ++metrics_.mask.false_negatives;
    // A miss counts on both sides: text to be masked was missed, and text was kept that should not
    // have been.
    ++metrics_.keep.false_positives;
    // Every stage holds a half-masked name; only its readable half tells where that was lost.
    add_finding(ErrorKind::FalseNegative, leaks.front(), range, entity_type);
  }

  void score_keep(const GoldAnnotation& annotation) {
    const Range range = range_of(annotation);
    // An edit of either kind breaks a keep annotation, even one that masks a single digit.
    if (!overlaps_any(range, masked_.edits)) {
      ++metrics_.keep.true_positives;
      return;
    }
    ++metrics_.keep.false_negatives;
    add_finding(ErrorKind::FalsePositive, range, range, detected_type(range));
    broken_keeps_.push_back(range);
  }

  void score_harmless_text() {
    for (Offset at = 0; at < whole().end; ++at) {
      if (characters_[at].sensitive || is_space(gold_.text[at])) continue;
      metrics_.harmless_masked.add(characters_[at].fate == Fate::Replaced);
      metrics_.harmless_quantities.add(characters_[at].fate == Fate::MaskedDigit);
    }
    const auto needless = [&](Offset at) {
      return characters_[at].fate == Fate::Replaced && !characters_[at].sensitive;
    };
    for (const Range run : runs_where(whole(), needless)) {
      const Range stretch = trim_range(gold_.text, run);
      if (stretch.empty()) continue;
      ++metrics_.mask.false_positives;
      // The stretch has already lowered the mask score, but score_keep has reported this damage,
      // so a second finding would repeat it.
      if (covered_by_any(stretch, broken_keeps_)) continue;
      add_finding(ErrorKind::FalsePositive, stretch, stretch, detected_type(stretch)).fails_case = false;
    }
  }

  void check_constraints() {
    const auto violated = [&](const Text& surface, std::string what, TextView output) {
      // A constraint is not tied to a place in the source, so add_finding is bypassed: the surface
      // or pattern itself serves as the context, and the annotation gets no offsets.
      const GoldAnnotation constraint{.surface = surface};
      findings_.push_back({attribute_error(gold_.id, constraint, trace_, ErrorKind::Constraint),
                           std::move(what), surface, Text(output)});
    };
    for (const Text& surface : gold_.required_surfaces) {
      if (!contains(masked_.text, surface)) violated(surface, "required_surface", {});
    }
    for (const Text& pattern : gold_.forbidden_patterns) {
      const Regex forbidden(pattern);
      // A pattern that does not compile fails the case; otherwise it could not be told from one
      // that found nothing.
      if (forbidden.syntax_error()) {
        violated(pattern, "invalid forbidden_pattern", {});
      } else if (const Match match = forbidden.search(masked_.text)) {
        violated(pattern, "forbidden_pattern", match.text());
      }
    }
  }

  std::string detected_type(Range range) const {
    const Spans& emitted = trace_.final_spans();
    const auto match = match_gold_to_predicted(range, spans_from_replacements(emitted));
    if (!match) return "QUANTITY";
    return std::string(entity_label(std::ranges::find(emitted, *match, &Span::range)->entity_type));
  }

  // Replays the edits over one range: for 2–8 and an edit of 4–6 it joins source 2–4, the edit's
  // text and source 6–8. The text of an overlapping edit is added whole.
  Text output_at(Range range) const {
    Text output;
    Offset done = range.start;
    for (const Edit& edit : masked_.edits) {
      if (!edit.overlaps(range)) continue;
      output += concat(slice(gold_.text, done, edit.start), edit.text);
      done = edit.end;
    }
    return concat(output, slice(gold_.text, done, range.end));
  }

  // Attribution looks at `at_fault`, while context and output present `shown`; for a half-masked
  // name the two differ. The returned reference holds until the next finding is added.
  Finding& add_finding(ErrorKind kind, Range at_fault, Range shown, std::string entity_type) {
    const TextView text = gold_.text;
    const GoldAnnotation fault{
        .start = at_fault.start, .end = at_fault.end, .surface = Text(slice(text, at_fault))};
    const Text context = concat(left_of(text, shown, CONTEXT_CHARS), U"⟦", slice(text, shown), U"⟧",
                                right_of(text, shown, CONTEXT_CHARS));
    findings_.push_back(
        {attribute_error(gold_.id, fault, trace_, kind), std::move(entity_type), context, output_at(shown)});
    return findings_.back();
  }

  const GoldCase& gold_;
  const MaskedText& masked_;
  const StageLog& trace_;
  CorpusMetrics& metrics_;
  std::vector<Character> characters_;
  Ranges broken_keeps_;
  std::vector<Finding> findings_;
};

Json finding_dict(const Finding& finding) {
  const AttributedError& error = finding.error;
  Json dict{{"kind", error_kind_label(error.kind)},
            {"root_cause", root_cause_label(error.root_cause)},
            {"detail", error.detail},
            {"entity_type", finding.entity_type},
            {"surface", to_utf8(error.surface)},
            {"start", error.span.start},
            {"end", error.span.end},
            {"context", to_utf8(finding.context)},
            {"output", to_utf8(finding.output)},
            {"fails_case", finding.fails_case}};
  if (error.stage_lost) dict["stage_lost"] = *error.stage_lost;
  if (error.stage_introduced) dict["stage_introduced"] = *error.stage_introduced;
  return dict;
}

}  // namespace

Json Share::to_dict() const {
  return {{"count", count}, {"total", total}, {"rate", rate()}};
}

// Equals the harmonic mean of precision and recall: 8 true positives, 1 false positive and 2 false
// negatives give 16/19, about 0.842. Without counts it is 0.
double Scores::f1() const {
  return Share{2 * true_positives, 2 * true_positives + false_positives + false_negatives}.rate();
}

Json Scores::to_dict() const {
  return {{"tp", true_positives},     {"fp", false_positives}, {"fn", false_negatives},
          {"precision", precision()}, {"recall", recall()},    {"f1", f1()}};
}

// Sums the counts instead of averaging two F1 values, so the larger group weighs more. A missed
// mask annotation thus adds both a false negative and a false positive.
Scores CorpusMetrics::micro() const {
  return {mask.true_positives + keep.true_positives, mask.false_positives + keep.false_positives,
          mask.false_negatives + keep.false_negatives};
}

Json CorpusMetrics::root_causes_dict() const {
  Json dict = Json::object();
  for (const auto& [label, count] : by_root_cause) dict[std::string(label)] = count;
  return dict;
}

Json CorpusMetrics::to_dict() const {
  Json by_entity = Json::object();
  for (const auto& [entity_type, share] : hidden_by_entity) by_entity[entity_type] = share.to_dict();
  Json cases = Json::array();
  for (const CaseResult& result : case_results) {
    Json findings = Json::array();
    for (const Finding& finding : result.findings) findings.push_back(finding_dict(finding));
    cases.push_back({{"case_id", result.case_id}, {"passed", result.passed}, {"findings", findings}});
  }
  return {{"cases_total", cases_total},
          {"cases_passed", cases_passed},
          {"case_pass_rate", case_pass_rate()},
          {"micro", micro().to_dict()},
          {"mask", mask.to_dict()},
          {"keep", keep.to_dict()},
          {"hidden", hidden().to_dict()},
          {"hidden_by_entity", by_entity},
          {"harmless_masked", harmless_masked.to_dict()},
          {"harmless_quantities", harmless_quantities.to_dict()},
          {"by_root_cause", root_causes_dict()},
          {"case_results", cases}};
}

CorpusMetrics compute_corpus_metrics(const GoldCorpus& corpus, const Analyzer& analyzer,
                                     bool trace_rule_steps) {
  CorpusMetrics metrics;
  std::vector<AttributedError> errors;
  for (const GoldCase& gold : corpus.cases) {
    StageLog trace(trace_rule_steps ? StageLog::Detail::RuleSteps : StageLog::Detail::FixedStages);
    const MaskedText masked = analyzer(
        {gold.text}, {.language = language_from_name(gold.language), .use_arbiter = false, .log = &trace});
    CaseResult result = CaseScorer(gold, masked, trace, metrics).score();
    ++metrics.cases_total;
    if (result.passed) ++metrics.cases_passed;
    // Copied before the result is moved away. Findings that do not fail the case count among the
    // root causes too.
    for (const Finding& finding : result.findings) errors.push_back(finding.error);
    metrics.case_results.push_back(std::move(result));
  }
  metrics.by_root_cause = summarize_root_causes(errors);
  return metrics;
}

}  // namespace velmora::eval
