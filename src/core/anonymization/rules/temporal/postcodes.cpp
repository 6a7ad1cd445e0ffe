// The postcodes of foreign addresses, which look like years, dates or licence numbers.
#include "base/regex.h"
#include "core/anonymization/rules/postal_address.h"
#include "core/anonymization/rules/temporal/temporal.h"

namespace velmora::rules {
namespace {

const Regex RE_FOUR_DIGITS{UR"(\d{4})"};
// Sydney NSW 2000. ACT, SA and their like also end names and titles, so they need a comma before them.
const Regex RE_AU_STATE_SPACE_BEFORE{UR"((?:(?<![A-Za-z])(?:NSW|VIC|QLD|TAS)|,\h*(?:ACT|SA|WA|NT))\h+\z)"};

// Takes the longer form too, as in 94105-1234.
const Regex RE_NUMERIC_ZIP_DATETIME_5{UR"(\d{5}(?:-\d{4})?)"};
const Regex RE_NUMERIC_ZIP_DATETIME_6{UR"(\d{6})"};
// 94105, USA and 75008 Paris, France
const Regex RE_AFTER_POSTAL_COUNTRY{
    UR"([,\h]+(?:\p{Lu}[\p{L} -]{1,24},\h*)?(?:U\.?S\.?A|(?i:United States|France|Germany|Italy|Spain|Finland|)"
    UR"(Sweden|Mexico|Malaysia|Thailand|Indonesia|Turkey|(?:South |Republic of )?Korea))(?![A-Za-z]))"};
// The ", San Francisco, CA " before a number.
const Regex RE_BEFORE_ADDR_COMMA_TAIL{UR"(,\h*+(?:\p{Lu}[\p{L}.-]*+\h++){0,4}\z)"};
const Regex RE_SINGAPORE_BEFORE{UR"((?i)Singapore\s+$)"};
const Regex RE_INDIA{UR"((?i)\bIndia\b)"};
const Regex RE_PIN_LABEL_BEFORE{UR"((?i)(?:PIN|postal\s+code)\s+$)"};
const Regex RE_CHINA_BEFORE{UR"((?i)(?:\bChina\b|\bP\.R\.C\.|\bPRC\b)\s*$)"};

// Five digits need a country after them or an address before them. Six digits need Singapore or
// China just before, or India somewhere after. A number of another length is left alone.
bool postal_numeric_span_is_false_datetime_or_driver(TextView text, Range number) {
  const TextView frag = slice(text, number);
  const TextView left = left_of(text, number, 200);
  if (RE_NUMERIC_ZIP_DATETIME_5.matches(frag)) {
    // The comma tail may hold no words at all, so it would accept any number after a comma. The
    // street in the 200 characters before is what makes it an address: in "1 Main Street, San
    // Francisco, CA 94105" the tail is ", CA ".
    return RE_AFTER_POSTAL_COUNTRY.matches_start(right_of(text, number, 52)) ||
           (RE_BEFORE_ADDR_COMMA_TAIL.found_in(left) && RE_EN_STREET.found_in(left));
  }
  if (!RE_NUMERIC_ZIP_DATETIME_6.matches(frag)) return false;
  if (RE_SINGAPORE_BEFORE.found_in(left) || RE_CHINA_BEFORE.found_in(left)) return true;
  // India may stand up to 120 characters on, which is weak evidence, so a comma within 100
  // characters or a PIN label directly before is needed as well. "Mumbai 400001, India" passes by
  // its comma.
  return RE_INDIA.found_in(right_of(text, number, 120)) &&
         (contains(around(text, number, 100, 100), U",") || RE_PIN_LABEL_BEFORE.found_in(left));
}

}  // namespace

Spans suppress_au_postcode_as_datetime(TextView text, const Spans& spans) {
  return without(spans, [&](const Span& span) {
    // The span must be the four digits alone, so ⟦2000年⟧ stays a date even after NSW.
    return span.is(Entity::DateTime) && RE_FOUR_DIGITS.matches(slice(text, span)) &&
           RE_AU_STATE_SPACE_BEFORE.found_in(left_of(text, span, 12));
  });
}

Spans suppress_postal_numeric_false_recognitions(TextView text, const Spans& spans) {
  return without(spans, [&](const Span& span) {
    return span.is(Entity::DateTime, Entity::UsDriverLicense) &&
           postal_numeric_span_is_false_datetime_or_driver(text, span);
  });
}

}  // namespace velmora::rules
