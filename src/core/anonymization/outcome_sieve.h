// All the rule passes and merges in one header.
#pragma once

#include "core/anonymization/fusion/range_fusion.h"
#include "core/anonymization/rules/entity_waiver/entity_waiver.h"
#include "core/anonymization/rules/temporal/temporal.h"
#include "core/anonymization/rules/tighten/tighten.h"
#include "core/anonymization/shortname_sweep.h"
