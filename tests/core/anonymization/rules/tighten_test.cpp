/*
 * Checks the passes that fit a span to the value inside it, by kind of entity: money, identifiers,
 * contact fields, persons, places, parties and organizations. A pass can cut off labels and
 * clauses, grow over a missing piece, split one span into several, change its type or drop it.
 * Many rows therefore pair a span to cut with a similar one that must come back whole, so that
 * trimming does not lose a real name or amount.
 */
#include "core/anonymization/rules/tighten/tighten.h"

#include <gtest/gtest.h>

#include "support/marked.h"

namespace velmora::rules {
namespace {

using test::expect_pass;

TEST(TightenMoney, TrimsOnlyWhatIsNoAmount) {
  // 整 is cut after 100万元 but kept after 壹万元, where it closes an amount written in characters. 人民币
  // is cut in front of a figure, yet stays behind one and when it is the whole span. 万分之五 is
  // dropped altogether, while 15% is kept.
  expect_pass(tighten_money_entity_spans,
              {{"⟦金额为人民币100万元整|MONEY⟧", "金额为人民币⟦100万元|MONEY⟧整"},
               {"⟦金额：壹万元整。|MONEY⟧", "金额：⟦壹万元整|MONEY⟧。"},
               {"⟦共近 1,200.50澳元的|MONEY⟧", "共⟦近 1,200.50澳元|MONEY⟧的"},
               {"⟦（-100元）|MONEY⟧", "（⟦-100元|MONEY⟧）"},
               {"⟦USD 5 million|MONEY⟧", "USD ⟦5 million|MONEY⟧"},
               {"按⟦万分之五|MONEY⟧", "按万分之五"},
               {"⟦壹拾万元整（¥100,000.00）|MONEY⟧"},
               {"⟦1亿2000万元|MONEY⟧，⟦50余万元|MONEY⟧，⟦3千美元|MONEY⟧，⟦100元人民币|MONEY⟧"},
               {"⟦[500]万元|MONEY⟧，⟦【伍】万元|MONEY⟧，⟦伍 万元整|MONEY⟧，⟦一点五亿元|MONEY⟧"},
               {"⟦15%|MONEY⟧，⟦12.5%|MONEY⟧，⟦人民币|MONEY⟧"}});
}

TEST(TightenMoney, MovesEdgesOverSignsFiguresAndWords) {
  // The start moves right to the sign or the open bracket within the span. A minus outside the
  // span is not pulled in, and a bracket after a complete amount does not move the start.
  expect_pass(expand_money_leading_sign_parens, {{"⟦约-5万元|MONEY⟧", "约⟦-5万元|MONEY⟧"},
                                                 {"⟦金额（ 100元|MONEY⟧", "金额⟦（ 100元|MONEY⟧"},
                                                 {"-⟦100元|MONEY⟧，⟦数万元（|MONEY⟧"},
                                                 {"⟦壹万元整（10,000元）|MONEY⟧"}});
  // One decimal point is the limit, so from 1.2.3 the span takes 2.3 and leaves the first 1.
  // outside.
  expect_pass(expand_money_leading_digits_into_cn_unit_span,
              {{"1,200.5 ⟦千万元|MONEY⟧", "⟦1,200.5 千万元|MONEY⟧"},
               {"1.2.3⟦亿元|MONEY⟧", "1.⟦2.3亿元|MONEY⟧"},
               {"⟦亿元|MONEY⟧，数⟦亿元|MONEY⟧，3⟦亿元整|MONEY⟧"}});
  // The bracket must hold both number words and a currency: one invoice has just a number, US
  // dollars just the currency.
  expect_pass(expand_money_trailing_paren_written_amount,
              {{"$⟦500|MONEY⟧ (Five Hundred US Dollars).", "$⟦500 (Five Hundred US Dollars)|MONEY⟧."},
               {"$⟦500|MONEY⟧ (one invoice only for each month)"},
               {"$⟦500|MONEY⟧ (US dollars)"}});
}

TEST(TightenMoney, SplitsRangesAndLosesNothing) {
  // A joining word splits the span when an amount stands on both sides, so the leading minus and
  // the 到 of 到账 leave theirs whole.
  expect_pass(split_money_range_entities,
              {{"⟦五十万到80万美元|MONEY⟧", "⟦五十万|MONEY⟧到⟦80万美元|MONEY⟧"},
               {"⟦三千至五千元整|MONEY⟧", "⟦三千|MONEY⟧至⟦五千元整|MONEY⟧"},
               {"⟦USD 1,000 - 2,000.50 (net)|MONEY⟧", "⟦USD 1,000|MONEY⟧ - ⟦2,000.50 (net)|MONEY⟧"},
               {"⟦-500元|MONEY⟧，⟦50万到账|MONEY⟧"}});
}

TEST(TightenIdentifiers, CutCodesToTheirValues) {
  expect_pass(tighten_cvv_entity_spans,
              {{"⟦CVV码：123|CVV_CODE⟧", "CVV码：⟦123|CVV_CODE⟧"}, {"⟦码12|CVV_CODE⟧"}});
  // 工咨甲 belongs to the value and stays, while 编号 in front and 号 behind are cut. Brackets inside a
  // code do not break it.
  expect_pass(tighten_nrp_entity_spans, {{"⟦编号HT-20240305-001号|NRP⟧", "编号⟦HT-20240305-001|NRP⟧号"},
                                         {"⟦证书编号：工咨甲12345678|NRP⟧", "证书编号：⟦工咨甲12345678|NRP⟧"},
                                         {"⟦Contract No. HT123456|NRP⟧", "Contract No. ⟦HT123456|NRP⟧"},
                                         {"合同编号：⟦XS(2024)ABC12345|NRP⟧"}});
  expect_pass(tighten_social_entity_spans,
              {{"⟦微信号：wang_lei88|SOCIAL_ACCOUNT⟧", "微信号：⟦wang_lei88|SOCIAL_ACCOUNT⟧"},
               {"⟦WeChat ID: 13800138000|SOCIAL_ACCOUNT⟧", "WeChat ID: ⟦13800138000|SOCIAL_ACCOUNT⟧"},
               {"⟦QQ 12345678|SOCIAL_ACCOUNT⟧", "QQ ⟦12345678|SOCIAL_ACCOUNT⟧"},
               {"⟦WeChat payment|SOCIAL_ACCOUNT⟧"}});
  // The full-width Ｅ is accepted and kept as written, but a letter with six digits is too short
  // and loses its span.
  expect_pass(tighten_passport_entity_spans, {{"⟦护照：Ｅ12345678|US_PASSPORT⟧，⟦E123456|PASSPORT_NUMBER⟧",
                                               "护照：⟦Ｅ12345678|US_PASSPORT⟧，E123456"}});
  expect_pass(tighten_uscc_entity_spans,
              {{"⟦USCC 91110108MA01ABCD2X|CHINA_USCC⟧，⟦91110108|CHINA_USCC⟧",
                "USCC ⟦91110108MA01ABCD2X|CHINA_USCC⟧，91110108"},
               {"⟦9111 0108 MA01 ABCD 2X|CHINA_USCC⟧，⟦９１１１０１０８ＭＡ01ABCD2X|CHINA_USCC⟧"}});
}

TEST(TightenIdentifiers, CutNumbersToTheirDigits) {
  // The same 19 digits stay a bank account after 账号 but become a credit card after 卡号为, a label
  // that stands outside the span.
  expect_pass(
      tighten_bank_account_entity_spans,
      {{"⟦账号：6222 0212 3456 7890 123。|BANK_ACCOUNT⟧", "账号：⟦6222 0212 3456 7890 123|BANK_ACCOUNT⟧。"},
       {"卡号为 ⟦6222021234567890123|BANK_ACCOUNT⟧", "卡号为 ⟦6222021234567890123|CREDIT_CARD⟧"},
       {"⟦11-0501010400123456-01|BANK_ACCOUNT⟧，⟦账号123456789|BANK_ACCOUNT⟧"}});
  expect_pass(tighten_credit_card_entity_spans,
              {{"⟦卡4111-1111-1111-1111。|CREDIT_CARD⟧", "卡⟦4111-1111-1111-1111|CREDIT_CARD⟧。"}});
  expect_pass(
      tighten_phone_bracket_spans,
      {{"⟦【 13800138000】|PHONE_NUMBER⟧", "【 ⟦13800138000|PHONE_NUMBER⟧】"}, {"⟦（ ）|PHONE_NUMBER⟧"}});
}

TEST(TightenIdentifiers, TaxNumbersAreNoAccountsInChineseText) {
  const auto in = [](Language language) {
    // The returned lambda outlives this call, so it has to hold its own copy of language; a
    // reference would dangle.
    return [=](TextView text, const Spans& spans) {
      return suppress_bank_card_spans_near_tax_id_labels(text, spans, language);
    };
  };
  expect_pass(in(Language::Zh), {{"税号：⟦⟦1101|BANK_ACCOUNT⟧2|CHINA_USCC⟧", "税号：⟦11012|CHINA_USCC⟧"},
                                 {"税号及账号：⟦1101|BANK_ACCOUNT⟧"}});
  expect_pass(in(Language::En), {{"税号：⟦1101|BANK_ACCOUNT⟧"}});
}

TEST(TightenContactFields, FindEmailAddresses) {
  // Brackets on both sides are taken in even when they do not match, as with 【 and ]. A closing
  // bracket alone leaves the span unchanged.
  expect_pass(tighten_email_entity_spans,
              {{"⟦邮箱：a.b@c.com。|EMAIL_ADDRESS⟧", "邮箱：⟦a.b@c.com|EMAIL_ADDRESS⟧。"},
               {"【⟦MAIL_1|EMAIL_ADDRESS⟧]", "⟦【MAIL_1]|EMAIL_ADDRESS⟧"},
               {"⟦MAIL_1|EMAIL_ADDRESS⟧]，⟦ａb＠c.com|EMAIL_ADDRESS⟧"}});
  // The label outweighs the old type, so 华星 becomes an email value without any @. A line of
  // underscores loses its span, and 发至 between label and span stops the rule.
  expect_pass(promote_email_labeled_value_spans,
              {{"E-mail: 【⟦华星|ORGANIZATION⟧】", "E-mail: 【⟦华星|EMAIL_ADDRESS⟧】"},
               {"E-mail\n⟦Address: [a@b.com]|LOCATION⟧", "E-mail\nAddress: ⟦[a@b.com]|EMAIL_ADDRESS⟧"},
               {"电子邮件：⟦____|LOCATION⟧", "电子邮件：____"},
               {"电子邮件：发至⟦华星|ORGANIZATION⟧"}});
}

TEST(TightenContactFields, CutAddressesToTheirValues) {
  // One span can yield two values, such as an address and an email or two addresses. Contract
  // wording and unfilled gaps leave none, but 无锡 is a city and must survive although it begins
  // with 无.
  expect_pass(tighten_address_label_entity_spans,
              {{"⟦公司地址为【建国路1号】\n电话|LOCATION⟧", "公司地址为【⟦建国路1号|LOCATION⟧】\n电话"},
               {"⟦地址：建国路1号 邮箱：a@b.com|LOCATION⟧",
                "地址：⟦建国路1号|LOCATION⟧ 邮箱：⟦a@b.com|EMAIL_ADDRESS⟧"},
               {"⟦通讯地址：a@b.com|LOCATION⟧", "通讯地址：⟦a@b.com|EMAIL_ADDRESS⟧"},
               {"⟦北京市朝阳区建国路1号，收货地址：天津|LOCATION⟧",
                "⟦北京市朝阳区建国路1号|LOCATION⟧，收货地址：⟦天津|LOCATION⟧"},
               {"⟦Address: Terms and Conditions.|LOCATION⟧", "Address: Terms and Conditions."},
               {"⟦地址：____（盖章）|LOCATION⟧", "地址：____（盖章）"},
               {"⟦地址：无锡|LOCATION⟧", "地址：⟦无锡|LOCATION⟧"}});
}

TEST(TightenPersons, StripsLabelsAndKeepsEveryName) {
  // Titles go whether they stand before or after the name, and a span holding nothing else
  // disappears. On a signature line 欧 grows to 欧阳娜, but 王磊 does not take in 负责.
  expect_pass(tighten_person_entity_spans,
              {{"⟦合　计|PERSON⟧，⟦法定代表人|PERSON⟧", "合　计，法定代表人"},
               {"⟦项目经理：王磊|PERSON⟧", "项目经理：⟦王磊|PERSON⟧"},
               {"⟦甲方法 定 代 表 人（签字）：王 磊 |PERSON⟧", "甲方法 定 代 表 人（签字）：⟦王 磊|PERSON⟧ "},
               {"⟦王磊 法定代表人|PERSON⟧", "⟦王磊|PERSON⟧ 法定代表人"},
               {"⟦联系人：王磊、李娜|PERSON⟧", "联系人：⟦王磊|PERSON⟧、⟦李娜|PERSON⟧"},
               {"⟦BY: __ José Álvarez  |PERSON⟧", "BY: __ ⟦José Álvarez|PERSON⟧  "},
               {"法定代表人签字：⟦欧|PERSON⟧阳娜\n", "法定代表人签字：⟦欧阳娜|PERSON⟧\n"},
               {"签字：⟦王磊|PERSON⟧负责"}});
}

TEST(TightenLocations, DropsClausesAndCutsVerbsAndDirections) {
  // 东 after 山脉以 is cut from 东西伯利亚 because it is a direction and 西伯利亚 remains as a name. 东欧 keeps
  // it, since 欧 alone would not be the place meant.
  expect_pass(tighten_location_entity_spans,
              {{"外⟦高加索|GPE⟧", "⟦外高加索|GPE⟧"},
               {"３ ⟦楼|LOCATION⟧，⟦中俄双方|LOCATION⟧，⟦完善厂区道路及广场|LOCATION⟧",
                "３ 楼，中俄双方，完善厂区道路及广场"},
               {"⟦正在建设 连通阿拉木图|LOCATION⟧", "正在建设 连通⟦阿拉木图|LOCATION⟧"},
               {"同时也是⟦哈萨克 斯坦最大城市|LOCATION⟧", "同时也是⟦哈萨克 斯坦|LOCATION⟧最大城市"},
               {"山脉以⟦东西伯利亚|LOCATION⟧", "山脉以东⟦西伯利亚|LOCATION⟧"},
               {"三⟦楼|LOCATION⟧，山脉以⟦东欧|LOCATION⟧，⟦中国最大城市|LOCATION⟧"}});
  expect_pass(promote_project_like_location_spans,
              {{"⟦南湾大桥工程|GPE⟧，⟦南湾|GPE⟧", "⟦南湾大桥工程|ORGANIZATION⟧，⟦南湾|GPE⟧"}});
}

TEST(TightenParties, SplitsClausesAndKeepsEveryCompany) {
  // The words between two companies fall out of both spans. 其关联公司 names no one and gets no span,
  // while a leading 若 stays in, since it could belong to the name.
  expect_pass(split_zh_overmerged_party_org_spans,
              {{"⟦华星（北京）科技有限公司泄露给和记贸易有限公司|ORGANIZATION⟧",
                "⟦华星（北京）科技有限公司|ORGANIZATION⟧泄露给⟦和记贸易有限公司|ORGANIZATION⟧"},
               {"⟦华星集团承诺不将对方的技术透露给其关联公司|ORGANIZATION⟧",
                "⟦华星集团|ORGANIZATION⟧承诺不将对方的技术透露给其关联公司"},
               {"⟦其 关联公司|ORGANIZATION⟧", "其 关联公司"},
               {"⟦若华星有限公司违约|ORGANIZATION⟧", "⟦若华星有限公司|ORGANIZATION⟧违约"},
               {"⟦若华星（北京）科技有限公司|ORGANIZATION⟧"}});
  expect_pass(extend_zh_ltd_duplicate_company_suffix,
              {{"⟦华星有限公司|ORGANIZATION⟧公司", "⟦华星有限公司公司|ORGANIZATION⟧"},
               {"⟦华星公司|ORGANIZATION⟧公司"}});
}

TEST(TightenParties, CutsWhatFollowsALabelledName) {
  // The cut needs a party label in front: the same 华星大学东校区 stays whole after 位于. 华星科技 has no
  // company ending, so that list is not split.
  expect_pass(tighten_party_labeled_org_spans,
              {{"甲方：⟦华星(北京)科技有限公司（以下简称|ORGANIZATION⟧",
                "甲方：⟦华星(北京)科技有限公司|ORGANIZATION⟧（以下简称"},
               {"甲方：⟦华星大学东校区|ORGANIZATION⟧", "甲方：⟦华星大学|ORGANIZATION⟧东校区"},
               {"乙方：⟦华星有限公司，启明有限公司|ORGANIZATION⟧",
                "乙方：⟦华星有限公司|ORGANIZATION⟧，⟦启明有限公司|ORGANIZATION⟧"},
               {"乙方：⟦华星科技，启明有限公司|ORGANIZATION⟧"},
               {"位于⟦华星大学东校区|ORGANIZATION⟧"}});
}

TEST(TightenOrganizations, FitsTheSpanToTheName) {
  // The span may have to grow left, as when it began inside the brackets of (中国), or shrink on
  // either side to shed list numbers, verbs and clause words. A general term like 现代产业学院 loses its
  // span, and one with nothing safe to cut comes back whole.
  expect_pass(
      tighten_org_entity_spans,
      {{"⟦拟 聘用|ORGANIZATION⟧，⟦现代产业学院|ORGANIZATION⟧", "拟 聘用，现代产业学院"},
       {"华星科技(⟦中国)有限公司|ORGANIZATION⟧", "⟦华星科技(中国)有限公司|ORGANIZATION⟧"},
       {"ABC Tech ⟦有限公司|ORGANIZATION⟧", "⟦ABC Tech 有限公司|ORGANIZATION⟧"},
       {"⟦1）拟设立华星有限公司负责实施|ORGANIZATION⟧", "1）拟设立⟦华星有限公司|ORGANIZATION⟧负责实施"},
       {"⟦开户行为中国银行南湾支行|ORGANIZATION⟧", "开户行为⟦中国银行南湾支行|ORGANIZATION⟧"},
       {"⟦产业学院 及 华南工程技术研究中心|ORGANIZATION⟧", "产业学院 及 ⟦华南工程技术研究中心|ORGANIZATION⟧"},
       {"⟦本协议或华星公司|ORGANIZATION⟧", "本协议或⟦华星公司|ORGANIZATION⟧"},
       {"⟦华星公司对因本协议|ORGANIZATION⟧", "⟦华星公司|ORGANIZATION⟧对因本协议"},
       {"将500元⟦支付给华星公司|ORGANIZATION⟧", "将500元支付给⟦华星公司|ORGANIZATION⟧"},
       {"支付⟦给华星公司|ORGANIZATION⟧", "支付给⟦华星公司|ORGANIZATION⟧"},
       {"⟦华星(北京)科技有限公司（以下简称|ORGANIZATION⟧", "⟦华星(北京)科技有限公司|ORGANIZATION⟧（以下简称"},
       {"⟦甲方和华星有限公司|ORGANIZATION⟧", "甲方和⟦华星有限公司|ORGANIZATION⟧"},
       {"⟦华星有限公司物联网中心|ORGANIZATION⟧，⟦1）第三条|ORGANIZATION⟧"}});
}

TEST(TightenOrganizations, StaysWithinThePatternLimitsOnALongRunOfBlanks) {
  // The pass must cope with 4000 leading blanks and hand the span back as it was, blanks included,
  // instead of failing or losing it.
  const std::string padded = "⟦" + std::string(4000, ' ') + "华星|ORGANIZATION⟧";
  expect_pass(tighten_org_entity_spans, {{padded}});
}

TEST(TightenOrganizations, KeepsBothOfTwoCompanies) {
  for (const std::string joint : {"和", "向", "、", "与", "还是"}) {
    const std::string merged = "⟦华星有限公司" + joint + "启明有限公司|ORGANIZATION⟧";
    const std::string parted = "⟦华星有限公司|ORGANIZATION⟧" + joint + "⟦启明有限公司|ORGANIZATION⟧";
    expect_pass(tighten_org_entity_spans, {{merged, parted}});
  }
  // Here the text before the span is part of the sample: the payer after 500元由 must survive along
  // with the payee.
  expect_pass(tighten_org_entity_spans,
              {{"500元由⟦华星公司支付给启明公司|ORGANIZATION⟧",
                "500元由⟦华星公司|ORGANIZATION⟧支付给⟦启明公司|ORGANIZATION⟧"},
               {"⟦华星有限公司和其关联公司|ORGANIZATION⟧", "⟦华星有限公司|ORGANIZATION⟧和其关联公司"}});
}

}  // namespace
}  // namespace velmora::rules
