/*
 * Picks, creates and checks the annotations of gold cases, and quotes text for messages. Cases
 * built in code get their annotations by searching the text for a surface, through the same
 * expansion that is open to other callers. Validation changes nothing and does not stop at the
 * first issue: it gathers them from all cases, each with the id of its case in front.
 */
#include "core/eval/truth_sheet.h"

#include <QChar>
#include <QString>
#include <set>

#include "base/regex.h"

namespace velmora::eval {
namespace {

// The list is taken by value, so the erasing works on a copy and the case keeps all its
// annotations.
GoldAnnotations with_action(GoldAnnotations annotations, GoldAction action) {
  std::erase_if(annotations, [&](const GoldAnnotation& annotation) { return annotation.action != action; });
  return annotations;
}

// Appends to what is there, so the text has to be set before the call, and a second call with the
// same surface adds its annotations again.
GoldCaseBuilder& annotate(GoldCaseBuilder& builder, TextView surface, GoldAction action,
                          const std::optional<std::string>& entity_type) {
  std::ranges::move(expand_surface_annotations(builder, {Text(surface)}, action, entity_type),
                    std::back_inserter(builder.annotations));
  return builder;
}

Text escaped(char32_t c, char32_t quote) {
  if (c == U'\\' || c == quote) return {U'\\', c};
  // The position in the first string picks the letter from the second: a line feed is at 1, which
  // gives "n".
  if (const auto at = TextView(U"\t\n\r").find(c); at != TextView::npos) return {U'\\', U"tnr"[at]};
  if (c == U' ' || (QChar::isPrint(c) && !is_space(c))) return {c};
  const char* const format = c < 0x100 ? "\\x%02x" : c < 0x10000 ? "\\u%04x" : "\\U%08x";
  return QString::asprintf(format, static_cast<unsigned>(c)).toStdU32String();
}

std::vector<std::string> issues_of(const GoldCase& gold) {
  std::vector<std::string> issues;
  for (const Text& surface : gold.required_surfaces) {
    if (!contains(gold.text, surface)) {
      issues.push_back("required_surface not in text: " + quoted_form(surface));
    }
  }
  // A negative offset counts from the end of the text: in 10 characters, -2 stands for 8.
  const auto from_either_end = [&](Offset offset) {
    return offset < 0 ? length(gold.text) + offset : offset;
  };
  for (const GoldAnnotation& annotation : gold.annotations) {
    if (slice(gold.text, from_either_end(annotation.start), from_either_end(annotation.end)).empty()) {
      issues.push_back("empty annotation span at " + std::to_string(annotation.start) + ":" +
                       std::to_string(annotation.end));
    }
    if (!contains(gold.text, annotation.surface)) {
      issues.push_back("annotation surface " + quoted_form(annotation.surface) + " not found in text");
    }
  }
  for (const Text& pattern : gold.forbidden_patterns) {
    if (const auto error = Regex(pattern).syntax_error()) {
      issues.push_back("invalid forbidden_pattern " + quoted_form(pattern) + ": " + *error);
    }
  }
  return issues;
}

}  // namespace

GoldAnnotations GoldCase::mask_annotations() const {
  return with_action(annotations, GoldAction::Mask);
}

GoldAnnotations GoldCase::keep_annotations() const {
  return with_action(annotations, GoldAction::Keep);
}

std::vector<std::string> validate_gold_corpus(const GoldCorpus& corpus) {
  std::vector<std::string> issues;
  std::set<std::string_view> seen;
  for (const GoldCase& gold : corpus.cases) {
    // Only the second and later cases with an id are reported, and they are still checked like the
    // others. The set holds views of the ids, which the constant corpus keeps alive.
    if (!seen.insert(gold.id).second) issues.push_back("duplicate case id: " + gold.id);
    for (const std::string& issue : issues_of(gold)) issues.push_back(gold.id + ": " + issue);
  }
  return issues;
}

GoldAnnotations expand_surface_annotations(const GoldCase& gold_case, const std::vector<Text>& surfaces,
                                           GoldAction action, const std::optional<std::string>& entity_type) {
  GoldAnnotations annotations;
  for (const Text& surface : surfaces) {
    for (const Range span : find_all_surface_spans(gold_case.text, surface)) {
      annotations.push_back({span.start, span.end, action, surface, entity_type});
    }
  }
  return annotations;
}

GoldCaseBuilder& GoldCaseBuilder::add_mask(TextView surface, const std::optional<std::string>& entity_type) {
  return annotate(*this, surface, GoldAction::Mask, entity_type);
}

GoldCaseBuilder& GoldCaseBuilder::add_keep(TextView surface, const std::optional<std::string>& entity_type) {
  return annotate(*this, surface, GoldAction::Keep, entity_type);
}

std::string quoted_form(TextView text) {
  // Double quotes are used only for a text that has a single quote and no double one, which then
  // needs no escape: "it's". With both kinds inside, single quotes enclose it and the inner single
  // ones are escaped.
  const char32_t quote = contains(text, U"'") && !contains(text, U"\"") ? U'"' : U'\'';
  Text inside;
  for (const char32_t c : text) inside += escaped(c, quote);
  return to_utf8(concat(quote, inside, quote));
}

}  // namespace velmora::eval
