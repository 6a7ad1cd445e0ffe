// What a Chinese personal name looks like.
#pragma once

#include "base/text.h"

namespace velmora::recognizers {

// 2 for a compound surname at the start of `text` (欧阳), 1 for a simple one, else 0.
Offset surname_length(TextView text);

// Two to four ideographs, blanks aside, that are no word of a form (签字, 同上, 经理); or a transcribed name
// with a middle dot. The first test is enough where a label vouches for a name; the second asks for a surname
// too.
bool could_be_name(TextView text);
bool looks_like_name(TextView text);

// A surname, which may be any character before two more, and then characters that parents choose: 高峰 and
// 楼一鸣, but not 权益 or 范围.
bool sounds_like_name(TextView text);

// Founders choose from the same characters: 恒信, 瑞丰.
bool sounds_like_brand(TextView text);

}  // namespace velmora::recognizers
