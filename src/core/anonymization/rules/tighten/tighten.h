// The rule passes that fit each span to the value it names. All are pure and thread-safe, and take any spans
// within the text, in any order. A span keeps its place in the list and its score. In the samples ⟦ ⟧ is a
// span.
#pragma once

#include "core/span.h"

namespace velmora::rules {

// Cuts at the wording of a confidentiality clause and keeps the companies:
// ⟦某某有限公司⟧泄露给⟦某某贸易有限公司⟧. It must run before tighten_org_entity_spans.
Spans split_zh_overmerged_party_org_spans(TextView text, const Spans& spans);
// ⟦某某有限公司⟧公司 becomes ⟦某某有限公司公司⟧.
Spans extend_zh_ltd_duplicate_company_suffix(TextView text, const Spans& spans);
// Drops what is no name, cuts the words around a name and parts joint names: 1）⟦某某有限公司⟧负责实施.
Spans tighten_org_entity_spans(TextView text, const Spans& spans);
// After a party label, cuts a short name, a campus or a clause: 甲方：⟦某某大学⟧东校区.
Spans tighten_party_labeled_org_spans(TextView text, const Spans& spans);

// Drops clauses and stray characters taken for places, and cuts verbs and directions: 通往⟦阿拉木图⟧.
Spans tighten_location_entity_spans(TextView text, const Spans& spans);
// Makes an organisation of a place that names a project: ⟦某某大桥工程⟧.
Spans promote_project_like_location_spans(TextView text, const Spans& spans);
// Cuts an address to the value after its label, and drops one that is left blank: 地址：⟦建国路1号⟧.
Spans tighten_address_label_entity_spans(TextView text, const Spans& spans);

// Drops headings and units taken for persons, and cuts labels: 法定代表人：⟦王磊⟧.
Spans tighten_person_entity_spans(TextView text, const Spans& spans);

// 1,200.5⟦亿元⟧ becomes ⟦1,200.5亿元⟧.
Spans expand_money_leading_digits_into_cn_unit_span(TextView text, const Spans& spans);
// Starts an amount at the minus sign or bracket that it holds before its figure: 约⟦-5万元⟧.
Spans expand_money_leading_sign_parens(TextView text, const Spans& spans);
// One amount for each end of a range: ⟦50万⟧到⟦80万元⟧.
Spans split_money_range_entities(TextView text, const Spans& spans);
// Trims what is no amount from both edges, and drops a penalty's fraction: 人民币⟦100万元⟧整.
Spans tighten_money_entity_spans(TextView text, const Spans& spans);
// USD ⟦500⟧ (five hundred dollars) becomes USD ⟦500 (five hundred dollars)⟧.
Spans expand_money_trailing_paren_written_amount(TextView text, const Spans& spans);

// Makes an e-mail address of a place or an organisation after that label: E-mail: ⟦Huaxing⟧.
Spans promote_email_labeled_value_spans(TextView text, const Spans& spans);

// These cut an identifier to its value. Unless they say otherwise they keep a span in which they find none.

// 邮箱：⟦a@b.com⟧. A token such as ⟦[MAIL_1]⟧ takes in its brackets.
Spans tighten_email_entity_spans(TextView text, const Spans& spans);
// CVV码：⟦123⟧
Spans tighten_cvv_entity_spans(TextView text, const Spans& spans);
// 编号⟦AB-123456⟧. The value of a labelled contract code stays whole.
Spans tighten_nrp_entity_spans(TextView text, const Spans& spans);
// 微信号：⟦wang_lei88⟧, where the span begins with that cue.
Spans tighten_social_entity_spans(TextView text, const Spans& spans);
// 护照号码：⟦E12345678⟧. Drops a span without a capital and seven digits.
Spans tighten_passport_entity_spans(TextView text, const Spans& spans);
// 信用代码：⟦91110108MA01ABCD2X⟧. Drops a span without 15 digits or capitals.
Spans tighten_uscc_entity_spans(TextView text, const Spans& spans);
// 卡⟦4111-1111-1111-1111⟧
Spans tighten_credit_card_entity_spans(TextView text, const Spans& spans);
// 账号：⟦6222 0212 3456 7890 123⟧. After 卡号 it makes a card of the span instead.
Spans tighten_bank_account_entity_spans(TextView text, const Spans& spans);
// 【⟦13800138000⟧】
Spans tighten_phone_bracket_spans(TextView text, const Spans& spans);

// In Chinese text, drops an account, card or resident ID after a tax label: 税号：⟦110108123456789012⟧. The
// value then needs a CHINA_USCC span to be masked.
Spans suppress_bank_card_spans_near_tax_id_labels(TextView text, const Spans& spans, Language language);

}  // namespace velmora::rules
