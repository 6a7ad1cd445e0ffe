// Pattern sources for a social account with its cue. The group "val" is the account alone.
#pragma once

#include "base/text.h"

namespace velmora::rules {

// 微信号：wang_lei88, WeChat ID: 13800138000. In English it takes "ID" or a colon, or "WeChat payment" would
// do.
inline constexpr TextView RE_SOCIAL_WECHAT_STR =
    UR"((?:微信(?:号码?|[账帐]号|ID)?\h*+[:：为是]?|)"
    UR"((?i:(?<![a-z])(?:wechat|weixin)\h*+(?:id\h*+[:：]?|(?:account\h*+)?[:：]))))"
    UR"(\h*+[\[【]?(?<val>[A-Za-zＡ-Ｚａ-ｚ][\dA-Za-zＡ-Ｚａ-ｚ_＿－-]{5,27}|\d{5,20})(?![\dA-Za-z_@]))";

// QQ：123456789, QQ群号 123456789, but not the head of an e-mail address.
inline constexpr TextView RE_SOCIAL_QQ_STR =
    UR"((?i:(?<![a-z])(?:QQ|ＱＱ)\h*+(?:群?号码?|群|[账帐]号|id|number|no\.)?)\h*+[:：为是]?)"
    UR"(\h*+[\[【]?(?<val>\d{5,12})(?![\d@]))";

}  // namespace velmora::rules
