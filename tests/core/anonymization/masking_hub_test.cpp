/*
 * Runs MaskingHub with the arbiter off, so the results come from the rules alone. The Detection
 * tests mostly mark the expected spans in the text, strip the marks, mask, and render the spans
 * from the stage log for comparison; some compare the finished text instead. The MaskingHub tests
 * look at numbering, mapping and edits. Cases mix texts that must be masked with similar wording
 * that must stay, so a change to a rule has to satisfy both.
 */
#include "core/anonymization/masking_hub.h"

#include <gtest/gtest.h>

#include <set>

#include "base/json.h"
#include "support/marked.h"
#include "support/sandbox.h"

namespace velmora {
namespace {

MaskedText mask(TextView text, StageLog* log = nullptr) {
  // Built on the first call and shared by later ones, so tests must not depend on any state in the
  // hub.
  static const MaskingHub hub;
  return hub.mask({Text(text)}, {.use_arbiter = false, .log = log});
}

// Each case is the text with the spans that are to become placeholders.
void expect_detected(std::initializer_list<std::string_view> cases) {
  for (const std::string_view expected : cases) {
    // The marks are stripped first, so the hub gets no hint of the expected result.
    const Text text = test::parse_marked(expected).text;
    StageLog log;
    mask(text, &log);
    // Rendering the whole text back makes a surplus span fail just as a missing one does.
    EXPECT_EQ(test::render_marked(text, log.final_spans()), expected);
  }
}

struct MaskedCase {
  TextView text;
  TextView masked = {};  // left out when the text is to stay
};

// Through substitution and the passes on masked text, which must leave no digit of an amount behind.
void expect_masked(std::initializer_list<MaskedCase> cases) {
  for (const auto& [text, masked] : cases) {
    // An empty expectation stands for the text itself, so a case with one string demands no change
    // at all.
    EXPECT_EQ(to_utf8(mask(text).text), to_utf8(masked.empty() ? text : masked));
  }
}

TEST(Detection, Contacts) {
  // Full-width digits, zero-width spaces inside a number and a byte order mark before the text
  // must not hide a phone number. The same eleven digits followed by 元 are an amount.
  expect_detected({
      "请拨⟦１３８　００１３　８０００|PHONE_NUMBER⟧或⟦010-6255 1234转801|PHONE_NUMBER⟧联系",
      "传 真：⟦625512|PHONE_NUMBER⟧，热线⟦400-810-1234|PHONE_NUMBER⟧",
      "发至⟦abc2024.3.5@qq.com|EMAIL_ADDRESS⟧，见⟦https://example.cn/a?b=1|URL⟧。",
      "微信号：⟦lina_88|SOCIAL_ACCOUNT⟧，可用微信或QQ沟通",
      "备用⟦02162551234|PHONE_NUMBER⟧，⟦13800138000|PHONE_NUMBER⟧",
      "\uFEFF请拨⟦138\u200B0013\u200B8000|PHONE_NUMBER⟧",
      "总额⟦13800138000元|MONEY⟧",
  });
}

TEST(Detection, ACheckDigitOrALabelAdmitsAnIdentifier) {
  // The first number needs no label because its check digit holds: the weighted digits add up to
  // 167, which leaves 2 when divided by 11, and 2 calls for X. The 16-digit number has no such
  // proof and is taken on the strength of its label. The number of a standard is no identifier.
  expect_detected({
      "其号码⟦11010519491231002X|CHINA_ID_CARD⟧有效",
      "身份证号：⟦1101051949123100|CHINA_ID_CARD⟧",
      "代号⟦91350100M000100Y43|CHINA_USCC⟧已登记",
      "税号：⟦91350100m000100y4|NRP⟧",
      "付至⟦4111 1111 1111 1111|CREDIT_CARD⟧，安全码⟦123|CVV_CODE⟧",
      "账号：⟦1102-0261-09|BANK_ACCOUNT⟧",
      "护照号码⟦E12345678|PASSPORT_NUMBER⟧，驾驶证号：⟦D1234567|US_DRIVER_LICENSE⟧",
      "合同编号：⟦HT-2024-03-05-001|NRP⟧，许可证号：⟦京B2-20201234|NRP⟧",
      "符合GB/T 19001-2016标准",
  });
}

TEST(Detection, AmountsAndDates) {
  // A currency sign or code in front stays outside the span, while the unit behind the figure
  // belongs to it. 3万股 counts shares, and 万一 is an ordinary word.
  expect_detected({
      "支付⟦三千元|MONEY⟧、⟦3亿|MONEY⟧、⟦50余万元|MONEY⟧及USD ⟦500|MONEY⟧",
      "价款（大写：⟦壹拾万元整|MONEY⟧），即¥⟦100,000.00|MONEY⟧",
      "按⟦万分之五|PERCENT⟧计，不超过⟦15%|PERCENT⟧",
      "自⟦二〇二四年七月三日|DATE_TIME⟧至⟦2025.07.01|DATE_TIME⟧止",
      "转让3万股，万一逾期，当日通知",
      "于⟦2024年8月15日|DATE_TIME⟧前还款，⟦12月31日|DATE_TIME⟧前还清，⟦4月28日|DATE_TIME⟧起开放",
  });
}

TEST(Detection, Persons) {
  // A blank inside a name is part of it, but a line break divides it into two spans, as
  // placeholders don't reach across lines. A label with nothing but （签字） after it must not take
  // the next words for a name.
  expect_detected({
      "法定代表人：⟦欧阳建国|PERSON⟧　联 系 人：⟦王　磊|PERSON⟧",
      "出席：⟦赵一鸣|PERSON⟧、⟦白露|PERSON⟧、⟦买买提·艾力|PERSON⟧",
      "车辆由⟦高峰|PERSON⟧调度，高峰期运费另计。",
      "经甲乙双方负责人按照本年度商标权的约定办理",
      "联系人：⟦文静怡|PERSON⟧。款项交给⟦文|PERSON⟧\n⟦静怡|PERSON⟧。",
      "授权代表：（签字）　股东权益由转让方承担",
      "Attn: ⟦Grace Hill|PERSON⟧. The Seller shall notify ⟦Hill|PERSON⟧ and ⟦Khalid Mansour|PERSON⟧.",
  });
}

// A negated verb or the tail of a word that the tagger reads as one is no place, and an ordinary word that
// the tagger alone takes for a name is no person. A kinship or role noun before a name is still a cue.
TEST(Detection, AnOrdinaryWordIsNoPersonAndANegatedVerbNoPlace) {
  // 未开封 and 不开封 contain the name of the city 开封 without meaning it, while the same two characters
  // inside a full address are covered.
  expect_detected({
      "租用人应另付场地按金，按金于活动结束后退还。",
      "费用于次月结清，逾期按日计息。",
      "船上未开封的润滑油由买方接收，不开封检验。",
      "车辆由⟦高峰|PERSON⟧调度，高峰期运费另计。",
      "乙方直接向技术总监⟦向阳|PERSON⟧汇报。⟦牟春林|PERSON⟧的前妻⟦包容|PERSON⟧对借款不知情。",
      "联系人：⟦方圆|PERSON⟧。款项交给⟦文静怡|PERSON⟧，由⟦周杰|PERSON⟧签收。",
      "委托人：⟦商鞅|PERSON⟧。⟦商鞅|PERSON⟧先生确认。",
      "住所：⟦河南省开封市龙亭区中山路18号|LOCATION⟧",
      "乙方住所：⟦浙江省宁波市北仑区宁波舟山港穿山港区1号|LOCATION⟧",
      "序号\t姓名\t籍贯\n5\t⟦令狐燕|PERSON⟧\t⟦湖南宁远|LOCATION⟧",
  });
}

// Only where the full name was masked, and only where nothing runs on from the part.
TEST(Detection, APersonNamedAgainByAPartOfTheName) {
  // A surname inside an address doesn't introduce a person, so the later 欧阳 in the third case
  // stays. 阳光充足 runs on from the part and stays, whereas 阳光女士 is the person again.
  expect_detected({
      "联系人：⟦阿卜杜拉·艾力|PERSON⟧。⟦阿卜杜拉|PERSON⟧负责验收，⟦艾力|PERSON⟧先生签字。",
      "法定代表人：⟦欧阳建国|PERSON⟧。⟦欧阳|PERSON⟧先生同意，⟦欧阳|PERSON⟧与乙方协商，货送至欧阳路口。",
      "地址：⟦上海市欧阳路100号|LOCATION⟧。欧阳负责。",
      "联系人：⟦热依拉·阳光|PERSON⟧。阳光充足，⟦阳光|PERSON⟧女士到场。",
      "出席：⟦诸葛明远|PERSON⟧。⟦诸葛|PERSON⟧表示同意。",
  });
}

TEST(Detection, TheTitleAfterANameStaysReadable) {
  // 总 is a title after a surname or a full name, but not where it begins 总结 or 总额. 总经理 and 总监 stay
  // readable as well, so the span ends before them.
  expect_detected({
      "出质人：⟦司马建国|PERSON⟧。⟦司马|PERSON⟧先生应提前通知，⟦上官|PERSON⟧女士与⟦欧阳|PERSON⟧小姐同意。",
      "⟦端木琳|PERSON⟧负责。⟦端木|PERSON⟧经理与⟦诸葛|PERSON⟧总核对，⟦慕容|PERSON⟧总不在时由其代理。",
      "⟦张|PERSON⟧先生确认，⟦陈|PERSON⟧小姐与⟦陈大文|PERSON⟧先生签字。",
      "⟦王|PERSON⟧总经理、⟦王|PERSON⟧总监、⟦李|PERSON⟧总与⟦王经纬|PERSON⟧出席，⟦王|PERSON⟧工负责。",
      "业主代表由⟦梁伟杰|PERSON⟧担任，⟦梁|PERSON⟧先生应常驻酒店。",
      "由⟦王磊|PERSON⟧总结经验，总额不变，⟦王磊|PERSON⟧总负责。",
  });
  expect_masked({{U"司马先生与李总确认。", U"[姓名1]先生与[姓名2]总确认。"}});
}

TEST(Detection, OrganisationsAndTheirShortNames) {
  // A short name counts once its full name has been seen. It may skip characters, as 钧衡重装 does for
  // 钧衡重型装备. Ordinary words in a full name don't become short names, so 标准 stays readable.
  expect_detected({
      "乙方委托⟦必达快运（上海）有限公司|ORGANIZATION⟧承运，⟦必达公司|ORGANIZATION⟧应投保。",
      "⟦钧衡重型装备有限公司|ORGANIZATION⟧为被许可方。授予⟦钧衡重装|ORGANIZATION⟧一项许可。",
      "⟦上海标准件有限公司|ORGANIZATION⟧的产品符合标准。",
      "就⟦青禾智能|ORGANIZATION⟧向⟦澜桥公司|ORGANIZATION⟧采购设备一事",
      "由⟦TCL集团|ORGANIZATION⟧担保，另由⟦王磊|PERSON⟧担保",
      "乙方向⟦华星科技有限公司|ORGANIZATION⟧租赁厂房，⟦华星|ORGANIZATION⟧检测设备后交付。",
      "开户行：⟦招商银行股份有限公司深圳科苑支行|ORGANIZATION⟧",
      "依据《上海市劳动合同条例》，由保险公司或甲方所在地人民法院处理。",
      "The Buyer is ⟦Northwind Trading Co., Ltd.|ORGANIZATION⟧ under this Agreement.",
      // 於 reads as 于 in traditional text, and is no surname there.
      "款項匯入乙方於⟦玉山銀行內湖分行|ORGANIZATION⟧開立之帳戶",
  });
}

TEST(Detection, AddressesAndTableColumns) {
  // A column heading acts as a label for the cells below it, which is how the eight digits become
  // an account number. A place described only as the one that a party names is no address.
  expect_detected({
      "货物送至⟦东莞市长安镇振安中路3号B栋二楼仓库|LOCATION⟧，运费自理。",
      "地址：⟦河南省扶沟县韭园镇湾赵村三组|LOCATION⟧ 邮编：⟦461300|LOCATION⟧",
      "交货地点：甲方指定的仓库",
      "送至⟦臺中市西屯區臺灣大道三段99號3樓之1|LOCATION⟧，之後通知乙方。",
      "序号\t姓名\t账号\n1\t⟦方圆|PERSON⟧\t⟦62170012|BANK_ACCOUNT⟧",
  });
}

TEST(Detection, AnAmountBesideARateIsStillAnAmount) {
  // The word for a rate before a figure must not turn it into a percentage when a currency or 元
  // says otherwise.
  expect_detected({
      "年化收益率⟦6%|PERCENT⟧，认购金额为USD ⟦1,200,000|MONEY⟧。",
      "本项目内部收益率为⟦12%|PERCENT⟧，总投资额为人民币⟦50,000,000.00|MONEY⟧，由甲方承担。",
      "投资回报率为⟦12%|PERCENT⟧，即每年分配人民币⟦120,000元|MONEY⟧。",
      // The rate itself, with its percent sign after it
      "内部收益率：12元（%）",
      "毛利率为30元%左右",
  });
}

TEST(Detection, LatinNamesWithAChineseLegalForm) {
  // The Latin words in front belong to the name as far as they reach, but without the Chinese
  // legal form they aren't taken.
  expect_detected({
      "signed with ⟦ABC Technology 有限公司|ORGANIZATION⟧ on behalf of the Buyer.",
      "由⟦ABC有限公司|ORGANIZATION⟧与⟦Blue River Holdings股份有限公司|ORGANIZATION⟧签订。",
      "ABC Technology提供服务。",
  });
}

TEST(Detection, LatinLegalFormsAndLawFirms) {
  // The closing point of "p.l.c." belongs to the span. "LP" without a name in front is no
  // organisation, and 律师行业 merely begins with the word for a law firm.
  expect_detected({
      "法方：⟦Lumière d'Ombre Productions SARL|ORGANIZATION⟧（以下简称“法方”）",
      "基金：⟦Brightpath Greater China Growth Fund L.P.|ORGANIZATION⟧，普通合伙人为⟦Acme Holdings LP|ORGANIZATION⟧。",
      "收款行：⟦Liffey Commercial Bank p.l.c.|ORGANIZATION⟧，另见⟦Northwind plc|ORGANIZATION⟧。",
      "女方由⟦Harcourt & Lyle Solicitors|ORGANIZATION⟧提供意见，男方由⟦邓梁律师行|ORGANIZATION⟧提供意见。",
      "The LP shall appoint solicitors. 本市律师行业协会另行通知。",
  });
}

TEST(Detection, AContactOrCardLabelVouchesForAValueOfAnyShape) {
  // After its label a mail address needs no @, and the brackets around it stay outside. An empty
  // label must not reach on to the next one, and N/A is no value.
  expect_detected({
      "E-mail：【⟦wanglei|EMAIL_ADDRESS⟧】",
      "CVV码：⟦123|CVV_CODE⟧，安全码：⟦456|CVV_CODE⟧",
      "Email:  Fax: ⟦010-12345678|PHONE_NUMBER⟧",
      "E-mail：N/A，以邮件方式通知 the Buyer by e-mail to Tom.",
  });
}

TEST(Detection, ARoleOrADocumentIsNoShortNameOfAParty) {
  // A quoted short form is masked when it is a name and left when it is a role or a document, even
  // where it differs from the label, as 担保人 does after 保证人. Masking such words would make the
  // contract unreadable.
  expect_detected({
      "管理人：⟦华夏基金管理有限公司|ORGANIZATION⟧（以下简称“管理人”），托管人：⟦招商银行股份有限公司|"
      "ORGANIZATION⟧（以下简称“托管人”）。管理人应当通知托管人。",
      "卖方：⟦上海华星科技有限公司|ORGANIZATION⟧（以下简称“卖方”）。保证人：⟦北京远大投资有限公司|"
      "ORGANIZATION⟧（以下简称“担保人”）。",
      "⟦中国银行股份有限公司上海分行|ORGANIZATION⟧出具保函（以下简称“本保函”）。本保函不可撤销。",
      "保证人与债权人签订保证契约（以下简称“本契约”）。本契约自签署之日起生效。",
      "⟦上海华星科技有限公司|ORGANIZATION⟧（以下简称“⟦华星|ORGANIZATION⟧”）。⟦华星|ORGANIZATION⟧应付款。",
      "⟦本田技研工业株式会社|ORGANIZATION⟧（以下简称“⟦本田|ORGANIZATION⟧”）。⟦本田|ORGANIZATION⟧应付款。",
  });
}

TEST(Detection, ALegalFormWithoutANameIsNoOrganisation) {
  // The words before the legal form here describe the company. Two real names that start with a
  // place guard against rejecting too much.
  expect_detected({
      "乙方是一家依照⟦开曼群岛|LOCATION⟧法律设立的有限责任公司。",
      "乙方为一家香港私人有限责任公司。",
      "甲方系依法设立并有效存续的有限责任公司。",
      "⟦北京华星有限公司|ORGANIZATION⟧、⟦海南航空有限公司|ORGANIZATION⟧为乙方。",
  });
}

TEST(Detection, ACourtsNameEndsAtItsKind) {
  // Each span ends at the first 法院 or 委员会, so the wording about jurisdiction after it isn't
  // swallowed. The preposition 以 in front stays outside.
  expect_detected({
      "双方合意以⟦台湾台北地方法院|ORGANIZATION⟧为第一审管辖法院。",
      "雙方合意以⟦臺灣臺北地方法院|ORGANIZATION⟧為第一審管轄法院。",
      "双方同意以⟦上海市浦东新区人民法院|ORGANIZATION⟧为第一审管辖法院，由⟦北京仲裁委员会|ORGANIZATION⟧仲裁。",
      "由第一审管辖法院审理。",
  });
}

TEST(Detection, APlaceThatOnlyNamesTheKindOfAnIdentityCardStaysReadable) {
  // 香港 and 澳门 before the word for the card are left unmasked, while the number is still found
  // through that label.
  expect_detected({
      "⟦张伟|PERSON⟧，香港身份证号码：⟦K618273(5)|CHINA_ID_CARD⟧",
      "董事\t香港身份證 ⟦Y384615(2)|CHINA_ID_CARD⟧",
      "⟦梁嘉雯|PERSON⟧，澳门居民身份证号码：⟦5215879(3)|CHINA_ID_CARD⟧，持有香港永久性居民身份证。",
      // Where the place says where a party is, it stays masked.
      "⟦澳门|LOCATION⟧当地联络人：⟦黄浩贤|PERSON⟧，住所地：⟦香港九龙|LOCATION⟧。",
  });
}

TEST(Detection, AnOfficeADescriptionOrALabelIsNoOrganisation) {
  // A general office, a trade or a kind of business has no name in it. The named street office is
  // still covered, and a heading in two languages isn't taken as part of the value beside it.
  expect_detected({
      "乙方是一家⟦特拉华州|LOCATION⟧公司，买方是一家⟦英属维尔京群岛|LOCATION⟧公司。",
      "其香港办事处位于⟦香港中环皇后大道中99号|LOCATION⟧。货代中国联络处负责报关。",
      "申请⟦狮子山街道办事处|ORGANIZATION⟧盖章，由一家⟦华星科技公司|ORGANIZATION⟧承办。",
      "甲方在婚姻登记处登记，聘用持牌保安公司，入住度假酒店。",
      "户名 Account Name\t⟦Starshore Bank (Cayman) Ltd.|ORGANIZATION⟧\n开户行 Bank\t待定",
      "以加押SWIFT报文证实签字。",
      "代表⟦明沣贸易有限公司|ORGANIZATION⟧签署\n⟦陈嘉欣|PERSON⟧（董事）\t出租方：⟦Leong|PERSON⟧女士",
      "⟦上海瑞衡医药科技有限公司|ORGANIZATION⟧（以下简称“CRO”）。委托CRO监查，OEM厂商供货。",
      "⟦上海瑞衡医药科技有限公司|ORGANIZATION⟧（以下简称“⟦瑞衡|ORGANIZATION⟧”）。",
  });
  // The last case shows the pass on masked text: a quantity left over is starred character by
  // character, here 一 before 家.
  expect_masked({
      {U"乙方是一家特拉华州公司。", U"乙方是一家[地址1]公司。"},
      {U"基金是一家豁免有限合伙企业，卖方是一家依法注册成立的公司。"},
      {U"乙方为一家公司。", U"乙方为*家公司。"},
  });
}

TEST(Detection, AnAddressStopsWhereTheWordingGoesOn) {
  // A building or room number that follows continues the address, but 的 and 内 lead back into the
  // sentence and end it.
  expect_detected({
      "送至⟦北京市朝阳区建国路88号|LOCATION⟧的办公楼前台。",
      "会议在⟦上海市徐汇区漕溪北路18号院|LOCATION⟧内的会议室举行。",
      "地址：⟦北京市朝阳区建国路88号3号楼1201室|LOCATION⟧",
      "送至⟦北京市朝阳区建国路88号国贸大厦A座2201室|LOCATION⟧。",
      "乙方户籍所在地为⟦四川省成都市武侯区|LOCATION⟧。",
      "乙方注册地址：⟦四川省成都市武侯区人民南路4号|LOCATION⟧",
  });
}

TEST(Detection, ARegisterOrLicenceNumberAfterItsLabel) {
  // The label decides, since these numbers have no common shape. It may stand in a table heading,
  // and after 分别为 a second number joined by 及 is covered too. A bare 编号 over a column isn't enough
  // for the 12 below it.
  expect_detected({
      "公司编号：⟦3187452|NRP⟧，商业登记证号码：⟦71458236|NRP⟧，商业登记编号：⟦SO 48127|NRP⟧",
      "统一编号：⟦53817264|NRP⟧，放债人牌照号码：⟦0817/2024|NRP⟧，转数快识别码：⟦16348205|NRP⟧",
      "SIRET：⟦852 417 396 00021|NRP⟧\nUSt-IdNr.：⟦DE 298 415 667|NRP⟧\nHandelsregister: ⟦HRB 718452|NRP⟧",
      "同族专利 ⟦EP 3 412 667 B1|NRP⟧，国籍登记标志：⟦B-70ZK|NRP⟧",
      "发动机序列号分别为 ⟦PCE-KB0712|NRP⟧ 及 ⟦PCE-KB0719|NRP⟧，随机交付。",
      "船名\tIMO编号\n散货船\t⟦9487215|NRP⟧",
      "曲名\t著作登录编号\n山岚\t⟦LWM-0488|NRP⟧",
      // A number after a word that is no label, and a label with nothing after it.
      "牌照申请须于30日内提交，编号规则另行约定。",
      "本合同第3条所述识别码由甲方提供。",
      "曲名\t编号\n山岚\t12",
  });
}

TEST(Detection, AmountsInOtherCurrencies) {
  // The currency stays readable in front of the figure or the amount in characters. In 香港元朗区 the 元
  // belongs to the name of the district, so it must not be read as Hong Kong dollars.
  expect_detected({
      "年费\tHK$⟦12,800|MONEY⟧\n月薪\tGBP ⟦8,500|MONEY⟧（税前）",
      "每小时MOP ⟦18,000|MONEY⟧，保证金新台币⟦叁拾万元整|MONEY⟧（NT$⟦300,000|MONEY⟧）",
      "租金为MOP ⟦1,280,000|MONEY⟧（澳门元⟦壹佰贰拾捌万元整|MONEY⟧）",
      // A place before 元 that is not a currency stays a place.
      "办事处位于⟦香港元朗区青山公路88号|LOCATION⟧。",
  });
}

TEST(Detection, AUserNameAfterItsLabel) {
  // Without a value after it, 用户名 doesn't mask the words that follow, nor does LINE on its own.
  expect_detected({
      "LINE ID：⟦kuanyu_lai|SOCIAL_ACCOUNT⟧，管理员用户名：⟦nexhub_admin|SOCIAL_ACCOUNT⟧。",
      "Username: ⟦jli2024|SOCIAL_ACCOUNT⟧",
      "用户名由乙方自行设定，LINE群组另行建立。",
  });
}

TEST(Detection, APartySideOrTradeRoleIsNoShortNameOfAParty) {
  // 中方 and 货代 are roles although they are quoted like short names. In the second case one bracket
  // defines both a role and a name, and only the name is masked.
  expect_detected({
      "申办方：⟦Veridian Therapeutics, Inc.|ORGANIZATION⟧（以下简称“申办方”）。申办方免费提供药品。",
      "中方：⟦北京青屿影业有限公司|ORGANIZATION⟧（以下简称“中方”或“⟦青屿|ORGANIZATION⟧”）。中方出资，⟦青屿|"
      "ORGANIZATION⟧拍摄。",
      "⟦汉萨货运有限公司|ORGANIZATION⟧（以下简称“货代”）。货代负责订舱。",
      "⟦东方明珠有限公司|ORGANIZATION⟧（以下简称“⟦东方|ORGANIZATION⟧”）。⟦东方|ORGANIZATION⟧应投保。",
  });
}

TEST(Detection, TheLawForumAndTerritoryOfAContractStayReadable) {
  // A place that names the governing law, the seat of arbitration or the sales territory is needed
  // to read the contract, and it points to no party.
  expect_detected({
      "本协议适用爱尔兰法律，争议提交伦敦仲裁，仲裁地为新加坡。",
      "本协议受香港特别行政区法律管辖，双方接受香港法院的非专属管辖。",
      "不得将许可产品出口至欧洲经济区，经销商可在中国大陆、香港及澳门转售。",
      "经销商应遵守美国出口管理条例（EAR）。",
      // A party's own address, the law it was set up under, and a city in running text stay masked.
      "注册地址为⟦新加坡乌节路238号|LOCATION⟧，本协议适用新加坡法律。",
      "乙方是一家依照⟦开曼群岛|LOCATION⟧法律设立的公司，由⟦北京仲裁委员会|ORGANIZATION⟧在⟦北京|LOCATION⟧仲裁。",
      "向⟦北京市海淀区人民法院|ORGANIZATION⟧起诉。",
  });
}

TEST(Detection, RuleMakersBenchmarksRolesAndKindsOfFundAreNoOrganisations) {
  // The name of a benchmark may contain a bank and a role may stand where a party is expected.
  // Neither may hide the lender or the custodian, which the last cases check.
  expect_detected({
      "本保函适用国际商会《见索即付保函统一规则》。",
      "利率为三个月香港银行同业拆息（HIBOR）加⟦3.25%|PERCENT⟧，逾期按欧洲中央银行基准利率计息。",
      "委托方：物流经理 ⟦沈柯|PERSON⟧。甲方：品牌业务部 ⟦郑雅琪|PERSON⟧。",
      "本基金为契约型私募证券投资基金，投资于沪深交易所上市的股票。",
      // The bank that lends, beside the rate it charges.
      "贷款人：⟦香港华星银行有限公司|ORGANIZATION⟧，利率为同业拆息加⟦2%|PERCENT⟧。",
      "托管人：⟦招商银行股份有限公司|ORGANIZATION⟧",
  });
}

TEST(MaskingHub, AScaleIsNoPersonAndAMaskedNameNoQuantity) {
  // 里 is also a surname, so the label in the second case makes it a person while the earthquake
  // scale stays. 一 before a placeholder is kept, but 一 before a plain 家公司 and the digits of 第30天
  // become stars.
  expect_masked({
      {U"里氏6.2级地震"},
      {U"联系人：里振华", U"联系人：[姓名1]"},
      {U"乙方为一家深圳华星科技有限责任公司。", U"乙方为一家[机构1]。"},
      {U"乙方为一家公司，于第30天交货。", U"乙方为*家公司，于第**天交货。"},
  });
}

TEST(Detection, AddressesAbroadInTheirOwnFormats) {
  // A number before a capitalised word looks like a postal code with its city, so the tables,
  // editions and section numbers guard against that reading. In the German letterhead the lines
  // become separate spans, because a span may not cross a line break.
  expect_detected({
      "注册地址为 ⟦1200 Market Street, Suite 400, San Francisco, CA 94102, USA|LOCATION⟧。",
      "whose registered office is at ⟦PO Box 309, Ugland House, Grand Cayman, KY1-1104, Cayman "
      "Islands|LOCATION⟧, represented by its director.",
      "⟦Craigmuir Chambers, Road Town, Tortola, VG1110, British Virgin Islands|LOCATION⟧",
      "The Distributor, with offices at ⟦12 rue de la Paix, 75002 Paris, France|LOCATION⟧, agrees.",
      "买方位于⟦Friedrichstraße 123, 10117 Berlin, Germany|LOCATION⟧，由其总经理代表。",
      "Delivery to ⟦221B Baker Street, London NW1 6XE, United Kingdom|LOCATION⟧ within 30 days.",
      "⟦Tanaka Trading K.K.|ORGANIZATION⟧, ⟦1-2-3 Marunouchi, Chiyoda-ku, Tokyo 100-0005, Japan|LOCATION⟧, "
      "hereinafter the Supplier. ⟦Tanaka Trading K.K.|ORGANIZATION⟧ shall deliver.",
      "The Agent, seated at ⟦Königsallee 92a, 40212 Düsseldorf|LOCATION⟧ Tel ⟦0211 123456|PHONE_NUMBER⟧.",
      "a company whose office is at ⟦2-8-1 Nishi-Shinjuku, Shinjuku-ku, Tokyo 163-8001|LOCATION⟧.",
      "Ship to ⟦45 avenue des Champs-Élysées, 75008 Paris|LOCATION⟧ by Friday.",
      "Käufer:\n⟦Nordheim Wohnen GmbH|ORGANIZATION⟧\n⟦Lindenallee 42|LOCATION⟧\n⟦20259 Hamburg|LOCATION⟧\n"
      "⟦Deutschland|LOCATION⟧",
      "See the table below:\nItem 2\n20000 Units\n2024 Edition",
      "Orders 1001, 1002, 1003, ⟦Germany|LOCATION⟧.",
      "See Section 12, 2024 Edition, and Version 3, 12345 Release Notes.",
      "Schedule 3, Part 2, Item 400, ⟦United Kingdom|LOCATION⟧ law applies.",
      "See Clause 12.3 and Section 5, Paragraph 2 of this Agreement.",
  });
}

TEST(Detection, AmountsInEuropeanNotationAreOneAmountEach) {
  // Point and comma may swap their roles, so 82.200,00 has to be taken whole; stopping at the
  // comma would leave digits behind. The same shapes stay where nothing marks them as money, as in
  // a version or a section number, and a date with points remains a date.
  expect_masked({
      {U"总价为82.200,00 €，首付€ 38.550,00，尾款EUR 43.650,00。",
       U"总价为[金额1] €，首付€ [金额2]，尾款EUR [金额3]。"},
      {U"The fee is EUR 1.200–1.800 per unit.", U"The fee is EUR [金额1]–[金额2] per unit."},
      {U"Prix : 1.234.567,89 EUR hors taxes ; dépôt de € 2.500,- dû.",
       U"Prix : [金额1] hors taxes ; dépôt de € [金额2] dû."},
      {U"乙方应支付货款82.200,00欧元（大写：欧元捌万贰仟贰佰元整）。",
       U"乙方应支付货款[金额1]（大写：[金额2]）。"},
      {U"付款：30% 预付款 € 375.000,00，70% 见提单付清。",
       U"付款：[比例1] 预付款 € [金额1]，[比例2] 见提单付清。"},
      {U"The price is USD 1.200,50 or $1,200.", U"The price is USD [金额1] or $[金额2]."},
      {U"Le prix total est de 82 200,00 € ; honoraires CHF 1'200.00.",
       U"Le prix total est de [金额1] € ; honoraires CHF [金额2]."},
      {U"截止日期为12.03.2024，金额为€ 1.500,00。", U"截止日期为[日期1]，金额为€ [金额1]。"},
      {U"单价为人民币1,200.00元，合计3.600元。", U"单价为人民币[金额1]，合计[金额2]。"},
      {U"软件版本v1.200,5已发布。"},
      {U"See sections 1.200 and 3.400 of the Code, and Clause 12.3."},
  });
}

TEST(Detection, AmountsInEnglishWordsWithTheirCurrency) {
  // The currency may stand before or after the words, and number words without one beside them
  // stay, as in "one hundred times". "One month after delivery" must not join the currency in
  // front of it.
  expect_masked({
      {U"Total: SAY US DOLLARS ONE HUNDRED TWENTY THOUSAND ONLY.", U"Total: SAY [金额1] ONLY."},
      {U"大写：SAY US DOLLARS ONE HUNDRED TWENTY THOUSAND FIVE HUNDRED AND FIFTY ONLY。",
       U"大写：SAY [金额1] ONLY。"},
      {U"SAY EURO EIGHTY-TWO THOUSAND TWO HUNDRED AND CENTS FIFTY ONLY", U"SAY [金额1] ONLY"},
      {U"Total: US$ ONE MILLION ONLY", U"Total: [金额1]"},
      {U"the sum of Pounds Sterling Ten Thousand Five Hundred only", U"the sum of [金额1]"},
      {U"Fifty Thousand US Dollars and fifty cents only shall be paid.", U"[金额1] shall be paid."},
      {U"It hires one hundred workers at US Dollars Two Thousand each.",
       U"It hires one hundred workers at [金额1] each."},
      {U"Payment in US dollars one month after delivery; the parties say one hundred times."},
  });
}

// SAY and ONLY frame the words and stay readable with the brackets; without SAY, Only closes the amount.
TEST(Detection, AFigureAndItsAmountInWordsAreTwoAmounts) {
  // In the last case, with neither SAY nor ONLY, the bracket and its words merge into the amount
  // and leave one placeholder.
  expect_masked({
      {U"担保金额：USD 356,800.00（SAY US DOLLARS THREE HUNDRED FIFTY SIX THOUSAND EIGHT HUNDRED ONLY）\nAt",
       U"担保金额：USD [金额1]（SAY [金额2] ONLY）\nAt"},
      {U"本金为HKD 8,000,000.00（SAY HONG KONG DOLLARS EIGHT MILLION ONLY）。",
       U"本金为HKD [金额1]（SAY [金额2] ONLY）。"},
      {U"认购金额为USD 1,200,000（大写：SAY US DOLLARS ONE MILLION TWO HUNDRED THOUSAND ONLY）。",
       U"认购金额为USD [金额1]（大写：SAY [金额2] ONLY）。"},
      {U"Total: US Dollars Seventy-Two Thousand Only.", U"Total: [金额1]."},
      {U"Pay USD 500 (five hundred US dollars) now.", U"Pay USD [金额1] now."},
  });
}

TEST(Detection, BothEndsOfARangeOfACurrencyAmount) {
  // The far end of the range has no currency of its own and takes it from the near end. A range of
  // pieces after an amount isn't drawn in.
  expect_detected({
      "每票EUR ⟦380|MONEY⟧–⟦620|MONEY⟧，单价USD ⟦500|MONEY⟧-⟦600|MONEY⟧，另计EUR ⟦1.200|MONEY⟧–⟦1.800|MONEY⟧",
      "每票EUR ⟦380|MONEY⟧，每箱20–40件",
  });
}

TEST(Detection, PercentagesWithADecimalComma) {
  // The comma counts as a decimal sign because a percent sign follows, perhaps after a blank. The
  // version number has none and stays.
  expect_detected({
      "按净销售额的⟦3,5 %|PERCENT⟧计算，保险费率为⟦0,12 %|PERCENT⟧，另加⟦0,125%|PERCENT⟧",
      "费率为⟦3.5%|PERCENT⟧，版本3,5已发布，见3,5两款",
  });
}

TEST(Detection, ACardsExpiryAndDatesInFrenchGermanAndSpanish) {
  // 09/27 is a date only after a label for expiry, since it could as well be a page or a ratio. A
  // term such as 三年 after the same label is no date.
  expect_detected({
      "卡号：⟦4716 2039 5817 0042|CREDIT_CARD⟧\n有效期：⟦09/27|DATE_TIME⟧\tCVV码：⟦418|CVV_CODE⟧",
      "Valid thru ⟦09/27|DATE_TIME⟧; expiry date: ⟦11/2028|DATE_TIME⟧; 到期日：⟦12/26|DATE_TIME⟧",
      "详见第09/27页，比例为09/27，有效期：三年",
      "payable le ⟦9 juillet 2024|DATE_TIME⟧ ou le ⟦1er mars|DATE_TIME⟧",
      "zahlbar am ⟦9. Juli 2024|DATE_TIME⟧ oder ⟦März 2025|DATE_TIME⟧",
      "pagadero el ⟦9 de julio de 2024|DATE_TIME⟧ o en ⟦mayo de 2025|DATE_TIME⟧",
      "signed on ⟦9 July 2024|DATE_TIME⟧",
  });
}

TEST(Detection, TwoAddressesApartAtAFieldWordStayTwo) {
  // The comma in the last case lies within one address, while 现住, 现居住于 and 另设于 begin another.
  // Joining across them would put two places under one placeholder.
  expect_detected({
      "户籍所在地为⟦上海市徐汇区|LOCATION⟧，现住⟦上海市徐汇区宛平南路600弄12号702室|LOCATION⟧，联系电话："
      "⟦13601688245|PHONE_NUMBER⟧",
      "户籍所在地为⟦新疆维吾尔自治区乌鲁木齐市|LOCATION⟧，现居住于⟦浙江省温州市鹿城区车站大道577号|LOCATION⟧",
      "地址：⟦上海市徐汇区漕溪北路18号|LOCATION⟧，另设于⟦北京市朝阳区建国路88号|LOCATION⟧的办事处。",
      "住所：⟦杭州市西湖区文三路90号|LOCATION⟧，邮编：⟦310012|LOCATION⟧",
      "地址：⟦上海市徐汇区，宛平南路600弄12号|LOCATION⟧",
  });
}

TEST(Detection, JapaneseAddressesInKanji) {
  // The postal mark and code belong to the address that follows them. 番 alone is no sign of an
  // address, as the idiom and the clause number in the last case show.
  expect_detected({
      "工厂地址：⟦〒455-0032 愛知県名古屋市港区入船二丁目3番17号|LOCATION⟧\n",
      "本社：⟦〒530-0001 大阪府大阪市北区梅田3丁目1番3号|LOCATION⟧、電話⟦06-1234-5678|PHONE_NUMBER⟧",
      "工厂位于⟦名古屋市港区入船二丁目3番17号|LOCATION⟧。",
      "⟦〒100-8926 東京都千代田区霞が関三丁目1番1号|LOCATION⟧\n⟦〒105-0014 東京都港区芝2-14-8|LOCATION⟧",
      "他三番两次催告，见第3番条款。",
  });
}

TEST(Detection, IdentifiersOfHongKongAndTaiwan) {
  // Worked for A123456789: the letter stands for 10 and counts 1, the next eight digits weighted
  // from 8 down to 1 give 120, and the final 9 makes 130, which divides by 10. With a final 8 the
  // sum is 129, so that number fails.
  expect_detected({
      "身分證字號：⟦A123456789|CHINA_ID_CARD⟧，另持⟦B120000008|CHINA_ID_CARD⟧",
      // A wrong check digit leaves a code, but no identity card.
      "另持⟦A123456788|NRP⟧，序号123456789",
      "持證人⟦A123456(3)|CHINA_ID_CARD⟧、⟦AB987654(2)|CHINA_ID_CARD⟧及⟦A1234563|CHINA_ID_CARD⟧",
      "身份證號碼：⟦Z683365(5)|CHINA_ID_CARD⟧，HKID No. ⟦K765432(1)|CHINA_ID_CARD⟧",
      "電話：⟦2345 6789|PHONE_NUMBER⟧，致電⟦+852 2345 6789|PHONE_NUMBER⟧",
      "請致電⟦(02) 2712-3456|PHONE_NUMBER⟧、⟦02-2712-3456|PHONE_NUMBER⟧或⟦0912-345-678|PHONE_NUMBER⟧",
      "或⟦+886 2 2712 3456|PHONE_NUMBER⟧",
      "帳號：⟦012-345-67890-1|BANK_ACCOUNT⟧，戶口號碼：⟦004-123456-001|BANK_ACCOUNT⟧",
      "統一編號：⟦12345678|NRP⟧，身分證統一編號：⟦A223456781|CHINA_ID_CARD⟧",
      "租金NT$⟦28,000|MONEY⟧，押金新臺幣⟦56,000|MONEY⟧",
  });
}

TEST(Detection, DatesOfTheRepublic) {
  // Year 113 is 2024, as the count starts from 1911. Three numbers with slashes or points are
  // ambiguous, so wording such as 生效 or a date label has to support them, and 版本 or 第…條 speaks
  // against it.
  expect_detected({
      "請於⟦民國113年4月15日|DATE_TIME⟧前付款，即⟦中華民國一一三年四月十五日|DATE_TIME⟧",
      "於⟦113年4月15日|DATE_TIME⟧簽訂，⟦113/04/15|DATE_TIME⟧生效，簽署日期：⟦113.4.15|DATE_TIME⟧",
      "版本113/04/15發布，見第113.04.15條",
      "於⟦民國113年3月|DATE_TIME⟧簽訂，⟦民國113年度|DATE_TIME⟧報表依中華民國法律編製",
  });
}

// 號, 樓 and 電話 read as 号, 楼 and 电话, and what is written keeps the source's own characters.
TEST(MaskingHub, ATraditionalContractIsMaskedLikeItsSimplifiedTwin) {
  const TextView traditional =
      U"甲方：華星貿易有限公司，地址：臺北市信義區松仁路100號5樓，電話：(02) 2712-3456。\n"
      U"乙方：陳大文，身分證字號：A123456789，住址：新北市板橋區文化路一段188號12樓之3，手機：0912-345-678。";
  const TextView simplified =
      U"甲方：华星贸易有限公司，地址：台北市信义区松仁路100号5楼，电话：(02) 2712-3456。\n"
      U"乙方：陈大文，身分证字号：A123456789，住址：新北市板桥区文化路一段188号12楼之3，手机：0912-345-678。";
  const MaskedText masked = mask(traditional);
  // The wording around the placeholders must still be traditional: folding serves recognition and
  // must not reach the output.
  EXPECT_EQ(masked.text,
            U"甲方：[机构1]，地址：[地址1]，電話：[电话1]。\n"
            U"乙方：[姓名1]，身分證字號：[身份证号1]，住址：[地址2]，手機：[电话2]。");
  EXPECT_EQ(mask(simplified).text,
            U"甲方：[机构1]，地址：[地址1]，电话：[电话1]。\n"
            U"乙方：[姓名1]，身分证字号：[身份证号1]，住址：[地址2]，手机：[电话2]。");
  // Stars replace digits one for one and leave the decimal point, so 32.5 becomes **.* with its
  // length unchanged.
  EXPECT_EQ(mask(U"建物面積共計32.5坪").text, U"建物面積共計**.*坪");
  const MappingEntry address{U"[地址1]", U"臺北市信義區松仁路100號5樓"};
  // The mapping holds the address as the source wrote it, not its folded form.
  EXPECT_NE(std::ranges::find(masked.mapping, address), masked.mapping.end());
}

TEST(MaskingHub, ANameIsMaskedAgainManyBlocksLater) {
  Text text = U"联系人：田野\n";
  // Puts 600 lines between the labelled name and its second mention, which has a blank inside and
  // no label of its own.
  for (int i = 0; i < 600; ++i) text += U"双方应当诚信履行义务。\n";
  EXPECT_TRUE(mask(text + U"交给田 野。").text.ends_with(U"交给[姓名1]。"));
}

// Checks one source for what restoring relies on: the edits alone explain the output, and the
// mapping lists just the placeholders that were written, with their originals.
void expect_the_promise_kept(const Text& source) {
  const MaskedText masked = mask(source);
  // An assertion that ends the check here, because the loop below reads the originals through
  // these edits.
  ASSERT_EQ(apply_edits(source, masked.edits), masked.text);
  std::set<std::pair<Text, Text>> written;
  for (const Edit& edit : masked.edits) {
    const Text original(slice(source, edit));
    if (!parse_numbered_placeholder(edit.text)) {
      // An edit that is no numbered placeholder has to keep the length of what it covers, as stars
      // do.
      EXPECT_EQ(edit.text.size(), original.size()) << to_utf8(original);
    } else if (std::ranges::any_of(original, is_alnum)) {
      EXPECT_FALSE(contains_any_char(original, U"\n\t")) << to_utf8(original);
      // A placeholder that the source already contains couldn't be told from the source's own text
      // when restoring.
      EXPECT_FALSE(contains(source, edit.text)) << to_utf8(edit.text);
      written.emplace(edit.text, original);
    }
  }
  std::set<std::pair<Text, Text>> listed;
  for (const auto& [placeholder, original] : masked.mapping) listed.emplace(placeholder, original);
  // Comparing sets lets a placeholder occur many times in the text, but an unlisted original, or a
  // listed one that was never written, fails.
  EXPECT_EQ(listed, written);
}

// Outside the edits the output is the source, and the mapping leads from each placeholder back to its
// original.
TEST(MaskingHub, ChangesNothingButWhatTheMappingRestores) {
  for (const auto& entry : std::filesystem::directory_iterator(test::source_path("eval/gold"))) {
    SCOPED_TRACE(entry.path().filename());
    const Json file = read_json_object(entry.path()).value();
    for (const Json& contract : file["cases"])
      expect_the_promise_kept(from_utf8(text_form(contract["text"])));
  }
  expect_the_promise_kept(U"");
  // Combines the awkward inputs: a placeholder already in the source, a character outside the
  // basic plane, a CRLF, an unclosed bracket and a null character, which is why the text is
  // assembled from pieces.
  expect_the_promise_kept(concat(U"😀[姓名1]即联系人：王磊\r\n[", U'\0', U"付500元"));
}

}  // namespace
}  // namespace velmora
