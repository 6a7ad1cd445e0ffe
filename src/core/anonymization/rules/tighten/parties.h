// Cutting an organisation's span without setting another organisation free.
#pragma once

#include <optional>

#include "core/span.h"

namespace velmora::rules {

// Where the name ends in 华星(北京)有限公司（以下简称…: at a bracket that is still open at the cue, or else
// at the cue. Nothing when there is no cue, or no name before it.
std::optional<Offset> alias_definition_start(TextView frag);

// The companies and institutions named in a stretch of prose, each with the label and score of `stretch`.
Spans companies_in(TextView text, const Span& stretch);

// The first `count` characters of `span`, and then the companies named in the rest of it.
Spans cut_keeping_companies(TextView text, const Span& span, Offset count);

}  // namespace velmora::rules
