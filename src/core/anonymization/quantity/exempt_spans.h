// The stretches of a segment whose digits are never masked: clause and outline serials, dates, clock times,
// fixed wording, product specifications, and durations after their cue.
#pragma once

#include "core/range_set.h"

namespace velmora::quantity {

// A pattern for 一带一路, with or without dashes.
constexpr TextView BELT_AND_ROAD = UR"(一[\-‐‑‒–—―－]?带[\-‐‑‒–—―－]?一[\-‐‑‒–—―－]?路)";

RangeSet collect_exempt_spans(TextView text);

// Whether the words shortly before `start` make a duration in this unit one of a schedule.
bool follows_working_days_cue(TextView text, Offset start);
bool follows_months_cue(TextView text, Offset start);

}  // namespace velmora::quantity
