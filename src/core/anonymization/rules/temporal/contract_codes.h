// Labelled contract codes: 合同编号：HT-2024-03-05-001, 协议编号：华租字〔2024〕第15号.
#pragma once

#include "base/text.h"

namespace velmora::rules {

// Each label with its code, in the order of the text. Only an NRP span survives inside these.
Ranges contract_code_label_ranges(TextView text);

// The codes alone, which is where those NRP spans belong.
Ranges contract_code_value_ranges(TextView text);

}  // namespace velmora::rules
