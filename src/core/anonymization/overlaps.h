#pragma once

#include "core/span.h"

namespace velmora {

// Sorted spans that do not overlap, from spans that may be unsorted, equal, nested or crossing.
//
// The longer span wins, and only then the higher score, since organisations score 0.34 and the places inside
// them 0.85. What a loser covered beyond the winner stays masked: as part of the winner when both are of one
// kind, else as a span of its own.
Spans resolve_overlaps(TextView text, const Spans& spans);

}  // namespace velmora
