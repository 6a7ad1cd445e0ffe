// Finds the values that stand after the field labels of a contract. A value may stand on the line or in the
// cell after its label, but never holds a line feed or a tab, and ends before the next label.
#pragma once

#include "base/text.h"

namespace velmora::labels {

enum class Field {
  PostalAddress,  // 通讯地址：, where it opens a line or a cell
  PostalCode,     // 邮编：
  Fax,            // 传真：
  Hotline,        // 服务热线：
  Bank,           // 开户行：
};

// Trimmed and not empty, from left to right. A value that holds a placeholder is left out.
Ranges find_field_values(TextView text, Field field);

// Whether `value` would still be what the field says if it stood without its label: 招商银行, but not 待定.
bool is_distinctive(TextView value, Field field);

// Whether `value` only says that there is none, or none yet: 待定, 同上, N/A, XXXX.
bool is_filler(TextView value);

}  // namespace velmora::labels
