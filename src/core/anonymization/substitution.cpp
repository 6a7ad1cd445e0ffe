#include "core/anonymization/substitution.h"

#include <set>

namespace velmora {

MaskedText substitute(const FlatText& source, Replacements replacements, Language, StageLog*) {
  std::ranges::stable_sort(replacements, {}, &Replacement::start);
  MaskedText result;
  std::set<std::pair<TextView, TextView>> seen;
  for (const Replacement& replacement : replacements) {
    const TextView original = slice(source.text, replacement);
    result.edits.push_back({replacement, replacement.placeholder});
    if (seen.emplace(replacement.placeholder, original).second) {
      result.mapping.push_back({replacement.placeholder, Text(original)});
    }
  }
  result.text = apply_edits(source.text, result.edits);
  return result;
}

}  // namespace velmora
