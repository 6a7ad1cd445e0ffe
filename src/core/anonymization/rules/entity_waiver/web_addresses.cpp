// A full stop without a blank after it makes two words look like a domain.
#include "base/regex.h"
#include "core/anonymization/rules/entity_waiver/entity_waiver.h"

namespace velmora::rules {
namespace {

constexpr auto KNOWN_INTERNET_TLD =
    std::to_array<TextView>({U"com", U"org", U"net", U"edu", U"gov", U"mil", U"int", U"biz", U"info", U"uk",
                             U"cn", U"hk", U"au", U"de", U"fr", U"jp", U"io", U"co", U"ai"});
// A word, a full stop and the capitalised first word of the next sentence. A lower-case ending may be a
// domain that the list lacks.
const Regex RE_SENTENCE_BREAK{UR"((?!(?i:www)\.)(?:\p{Ll}{3,}\.\p{Lu}\p{L}{0,3}|\p{L}+\.\p{Lu}{1,4}))"};

bool is_sentence_period_url_false_positive(TextView frag) {
  return RE_SENTENCE_BREAK.matches(frag) &&
         !equals_any(to_lower(frag.substr(frag.find(U'.') + 1)), KNOWN_INTERNET_TLD);
}

}  // namespace

Spans suppress_sentence_period_urls(TextView text, const Spans& spans) {
  return without(spans, [&](const Span& span) {
    return span.is(Entity::Url) && is_sentence_period_url_false_positive(slice(text, span));
  });
}

}  // namespace velmora::rules
