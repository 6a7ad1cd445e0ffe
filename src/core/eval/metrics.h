// Scores the pipeline by what stays readable in its output, whatever tag a placeholder has.
//
// A "mask" annotation is met when placeholders or masked digits hide all that could give it away. White
// space, punctuation and the unit words of an amount, a date or a percentage may stay. A "keep" annotation is
// met when none of it is changed. Harmless characters are those, not blank, that no "mask" annotation covers.
#pragma once

#include <functional>
#include <map>

#include "base/json.h"
#include "core/anonymization/masking_hub.h"
#include "core/eval/attribution.h"

namespace velmora::eval {

// MaskingHub::mask, or what stands in for it.
using Analyzer = std::function<MaskedText(const FlatText&, const MaskOptions&)>;

struct Share {
  int count = 0;
  int total = 0;

  // 0 when there is nothing to count.
  double rate() const { return total == 0 ? 0 : static_cast<double>(count) / total; }
  void add(bool counts) {
    count += counts ? 1 : 0;
    ++total;
  }
  Json to_dict() const;
};

struct Scores {
  int true_positives = 0;
  int false_positives = 0;
  int false_negatives = 0;

  double precision() const { return Share{true_positives, true_positives + false_positives}.rate(); }
  double recall() const { return Share{true_positives, true_positives + false_negatives}.rate(); }
  double f1() const;
  Json to_dict() const;
};

// An error with what it takes to judge it without opening the corpus.
struct Finding {
  AttributedError error;    // of a miss: its first readable stretch
  std::string entity_type;  // of a miss: as annotated; of masked harmless text: as detected
  Text context;             // the source around it, with the annotation or stretch between ⟦ and ⟧
  Text output;              // what the output has in that place
  bool fails_case = true;   // masked harmless text does so only under a "keep" annotation
};

struct CaseResult {
  std::string case_id;
  bool passed = true;
  std::vector<Finding> findings;
};

struct CorpusMetrics {
  int cases_total = 0;
  int cases_passed = 0;
  Scores mask;  // its false positives are the stretches of harmless text under a placeholder
  Scores keep;  // its false positives are the "mask" annotations that were left readable
  std::map<std::string, Share> hidden_by_entity;
  Share harmless_masked;      // characters under a placeholder
  Share harmless_quantities;  // digits masked as quantities, which is intended
  RootCauseCounts by_root_cause;
  std::vector<CaseResult> case_results;  // in the order of the corpus

  double case_pass_rate() const { return Share{cases_passed, cases_total}.rate(); }
  Share hidden() const { return {mask.true_positives, mask.true_positives + mask.false_negatives}; }
  // The counts of `mask` and `keep` pooled.
  Scores micro() const;
  Json root_causes_dict() const;
  Json to_dict() const;
};

// Runs each case without the arbiter. Throws what `analyzer` throws, and InputError for impossible offsets.
CorpusMetrics compute_corpus_metrics(const GoldCorpus& corpus, const Analyzer& analyzer,
                                     bool trace_rule_steps = false);

}  // namespace velmora::eval
