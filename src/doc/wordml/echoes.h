#pragma once

#include "doc/wordml/package.h"

namespace velmora::wordml {

// Word keeps some text a second time in a form that no search finds, and may even restore the text from it:
// the stored value of a bound content control, the date of a date picker, the year, month and day of a smart
// tag, a form field's default, the pinyin over a name. Removes these wherever the text is among `edited`.
void remove_echoes(Package& package, const std::vector<Node>& edited);

}  // namespace velmora::wordml
