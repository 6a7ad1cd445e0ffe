#include "core/anonymization/recognizers/recognizers.h"

namespace velmora::recognizers {

Text fold_for_patterns(TextView text) {
  Text folded = to_half_width(text);
  for (char32_t& c : folded) {
    if (is_space(c) && c != U'\t') c = is_one_of(c, U"\n\r\v\f\u0085\u2028\u2029") ? U'\n' : U' ';
    if ((c >= U'‐' && c <= U'―') || c == U'−') c = U'-';
    if (is_one_of(c, U"•・‧∙")) c = U'·';
    if (c == U'￥') c = U'¥';
  }
  return folded;
}

Spans recognize(const Passage& passage) {
  Spans spans;
  for (const auto recognizer :
       {recognize_contacts, recognize_identifiers, recognize_amounts, recognize_dates}) {
    append(spans, recognizer(passage.text));
  }
  for (const auto recognizer :
       {recognize_persons, recognize_organizations, recognize_addresses, recognize_english}) {
    append(spans, recognizer(passage));
  }
  return spans;
}

}  // namespace velmora::recognizers
