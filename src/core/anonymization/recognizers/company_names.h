// How the name of a company is built: place, brand, trade and legal form, as in 北京|华星|光电科技|有限公司.
// Only the brand tells one company from another.
#pragma once

#include <vector>

#include "core/anonymization/recognizers/lexicon.h"

namespace velmora::recognizers {

// Endings that only a registered name has (有限公司), and endings that a mere description has too (银行,
// 中心).
extern const Lexicon LEGAL_FORMS;
extern const Lexicon KINDS_OF_BODY;
// How the name of a body in Latin letters ends, as a piece of a pattern: Ltd., GmbH, K.K., Bank.
inline constexpr TextView LATIN_LEGAL_FORM =
    UR"((?:(?:Co\.?|CO\.?|Company|Pte\.?|Pty\.?|Pvt\.?),? ?)?(?:(?i:ltd|inc|corp)(?![A-Za-z])\.?|)"
    UR"((?:Limited|LIMITED|Corporation|CORPORATION|Incorporated|L\.?L\.?C|LLP|LP|GmbH|AG|AS|AB|Oy|KG|)"
    UR"(SARL|PLC|plc|Holdings|Group|Bank|BANK|University|Institute|Branch|Sub-[Bb]ranch|Partners|)"
    UR"(Associates|Solicitors|Arbitration (?:Centre|Center|Commission))(?![A-Za-z])|Co\.|[SBN]\.[AV]\.|)"
    UR"(K\.K\.|L\.P\.|S\.A\.R\.L\.|[Pp]\.[Ll]\.[Cc]\.|S\.p\.A\.))";
// 科技, 贸易, 建筑工程
extern const Lexicon TRADE_WORDS;
// Those with which a short name ends: 恒信|科技. Words that are mostly verbs would take in the sentence.
extern const Lexicon CLOSING_TRADES;
// What a contract calls its parties and their kin: 甲方, 承租人, 全资子公司.
extern const Lexicon ROLE_WORDS;

// Whether `name` could be said of many bodies, or of one that the law names for all: 保险公司,
// 第三方检测机构, 人民法院, 中国人民银行.
bool is_generic_organization(TextView name);

// Whether `name` only says where and in which form a body is set up, and names none: 香港私人有限责任公司.
bool is_legal_form_description(TextView name);

// The forms under which running text calls the company `name` without defining them: 华星 and 华星光电 for
// 北京华星光电科技有限公司, Northwind for Northwind Trading Ltd.
std::vector<Text> short_names_of(TextView name);

// Whether `name` ends so: Northwind Trading Co., Ltd., Tanaka Shoji K.K.
bool has_latin_legal_form(TextView name);

// `position` moved over the trade words and legal form that carry a short name on: 华星|科技, 华星|公司.
Offset end_of_company_words(TextView text, Offset position);

// Whether `ending` is what is left of the words of `name` when they are shortened: 重装 of
// 钧衡重型装备有限公司.
bool abbreviates(TextView ending, TextView name);

}  // namespace velmora::recognizers
