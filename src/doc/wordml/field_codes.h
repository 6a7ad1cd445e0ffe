#pragma once

#include "core/edits.h"

namespace velmora::wordml {

// The arguments of a field's instruction, without their quotation marks. Its keyword, switches and formats
// are in neither list: a field stays valid as long as only these ranges change.
struct FieldArguments {
  Ranges prose;  // anything may stand here: HYPERLINK "mailto:li@example.com"
  Ranges names;  // these refer to a bookmark, a style or a property: PAGEREF _Toc13800138000
};

FieldArguments parse_field_arguments(TextView instruction);

// The edits that resolve the percent escapes of those `arguments`, one on each line, that are links or paths.
Edits unescape_links(TextView arguments);

}  // namespace velmora::wordml
