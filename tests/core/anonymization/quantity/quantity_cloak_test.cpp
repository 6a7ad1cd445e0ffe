/*
 * Pins down which numbers in contract text count as quantities and get masked character by
 * character. Most tests pass a table of texts to one helper, which compares the masked result with
 * the expected one; a row without an expectation must come back unchanged. Rows often put a
 * quantity beside similar wording that has to stay, so a change to one rule can show up as a
 * failure in another table. Table cells and custom unit lists have tests of their own.
 */
#include "core/anonymization/quantity/quantity_cloak.h"

#include <gtest/gtest.h>

namespace velmora::quantity {
namespace {

struct Case {
  TextView text;
  TextView masked = {};  // left out when the text is to stay
};

void expect_masked(std::initializer_list<Case> cases) {
  for (const auto& [text, masked] : cases) {
    // An empty expectation stands for the text itself, so a row cannot ask for an empty result.
    EXPECT_EQ(to_utf8(mask_unit_numbers(text)), to_utf8(masked.empty() ? text : masked));
  }
}

// Signs, commas and points survive and each digit gives one mask, so -1,234.50 becomes -*,***.**.
// Chinese numerals are masked one for one too, but of a run of eight just the last six. In 三十（30）日
// the bracketed figure is masked and the numeral before it stays.
TEST(Quantities, MasksOnlyTheDigitsOfNumbersWithAUnit) {
  expect_masked({
      {U"3.5万元、不少于30天、-1,234.50 KG、３０个", U"*.*万元、不少于**天、-*,***.** KG、**个"},
      {U"三百五十万元；一二三四五六七八个", U"****万元；一二******个"},
      {U"5 mins, 3 kg/m², 3 GBP, 20 mi", U"* mins, * kg/m², 3 GBP, 20 mi"},
      {U"3个自然月；2方；5核；10路", U"*个自然月；*方；*核；**路"},
      {U"2方案；5核心；10路由；3基础；2付款"},
      {U"三十（30）日内；【30】天；(30)元", U"三十（**）日内；【**】天；(30)元"},
  });
}

// The first number needs no unit of its own when the second has one. A comma is ambiguous: 3,5年
// lists two numbers and 3,500年 is one, yet both keep the comma. After 监禁 a term in years stays
// while one in months is masked.
TEST(Quantities, MasksBothEndsOfARange) {
  expect_masked({
      {U"5 至 10 年；5KG-10kg；3,5年；3,500年", U"* 至 ** 年；*KG-**kg；*,*年；*,***年"},
      {U"3 至 5 个工作日；3工作日至5个工作日；3-5台套", U"* 至 * 个工作日；*工作日至*个工作日；*-*台套"},
      {U"被判处监禁5至10年"},
      {U"监禁5至10个月", U"监禁*至**个月"},
      {U"夏季在6、7月间"},
      {U"6-7月", U"*-*月"},
  });
}

// Text inside a closed pair of brackets stays, such as an earlier placeholder. An opening bracket
// that is not closed before the next one must not shield what follows, so the 500 is still masked.
TEST(Quantities, LeavesBracketsAloneButNotWhatFollowsAStrayOne) {
  expect_masked({
      {U"[金额1]共3个月[3个月][]", U"[金额1]共*个月[3个月][]"},
      {U"向[机构1] 12.5 万吨", U"向[机构1] **.* 万吨"},
      {U"见[附件，支付500元给[姓名1]", U"见[附件，支付***元给[姓名1]"},
      {U"依国发[2020]12号采购12台", U"依国发[2020]12号采购**台"},
  });
}

// The wording around a number can outweigh its unit: 第3条 and a date stay, while the payment of 500
// in the same kind of sentence is masked. Measurements in a slash-separated specification stay,
// but the 2个 after its comma does not.
TEST(Quantities, LeavesSerialsDatesAndSchedules) {
  expect_masked({
      {U"（ 30 ）日、（ 60 ）日内按第3条支付500元", U"（ ** ）日、（ ** ）日内按第3条支付***元"},
      {U"第 3.2 款、第十二章、第三页、1.2.3 系统；一式两份，各执一份"},
      {U"1.2 系统概况"},
      {U"2026年5月30日、三月十日、2026年__月__日、©2020年、近三年、18岁以下、百分之五（5%）"},
      {U"Section 10 units, May 30, 2026 session, 10:30 hours"},
      {U"单位地址电话 某某路20号；地址 某某路20号", U"单位地址电话 某某路20号；地址 某某路**号"},
      {U"会议定于三月十日上午九点举行"},
      {U"展会下午三点开幕", U"展会下午*点开幕"},
      {U"羽毛球拍/长68厘米/重约300克，另附2个", U"羽毛球拍/长68厘米/重约300克，另附*个"},
      {U"共12个月；最初12个月；工期为180个工作日", U"共**个月；最初12个月；工期为180个工作日"},
  });
}

// The digits or script alone can decide: 第8年 stays but 第1000年 is masked, and 第三十天 stays but 第30天
// is masked.
TEST(Quantities, TellsFixedPhrasesFromTheirNearMisses) {
  expect_masked({
      {U"三方；十方；一带一路；三路", U"三方；*方；一带一路；*路"},
      {U"见14 节能；14章 总论；共14节 课", U"见14 节能；14章 总论；共**节 课"},
      {U"见9.1 下列；2.3双方；9 下列", U"见9.1 下列；2.3双方；* 下列"},
      {U"一次性；三次验收；第十次工作会议；第十次会议", U"一次性；*次验收；第十次工作会议；第*次会议"},
      {U"顶12厘；12厘；图书楼七层；七层；零星工程；五星", U"顶12厘；**厘；图书楼七层；*层；零星工程；*星"},
      {U"收益率（税后）为17.81%；收益率达到17%", U"收益率（税后）为17.81%；收益率达到**%"},
      {U"商品单价：99.00元；单价：99元", U"商品单价：99.00元；单价：**元"},
      {U"第二届；第2届；第三十天；第30天；第2版；2版", U"第二届；第*届；第三十天；第**天；第2版；*版"},
      {U"AB60L；油箱60L；空域0:40分钟；训练40分钟", U"AB60L；油箱**L；空域0:40分钟；训练**分钟"},
      {U"指定的一位仲裁人；一位仲裁人；某一行业；某一行人",
       U"指定的一位仲裁人；*位仲裁人；某一行业；某*行人"},
      {U"一家私人有限责任公司；是一家正式注册的；一家公司",
       U"一家私人有限责任公司；是一家正式注册的；*家公司"},
      {U"第8年；第1000年；下一年度；下三年度", U"第8年；第****年；下一年度；下*年度"},
      {U"逾期超过30日；超过30日；二级学院；二级护理", U"逾期超过30日；超过**日；二级学院；*级护理"},
      {U"2026年300人；2026年及2027年；共300人", U"2026年300人；2026年及2027年；共***人"},
      {U"15项目；一期工程；123期工程；每年5月；5月", U"15项目；一期工程；***期工程；每年5月；*月"},
      {U"发生在2009年的里氏6.2级地震；6.2级", U"发生在2009年的里氏6.2级地震；*.*级"},
      {U"未来三年；未来2年；7×24小时；7×24天", U"未来三年；未来*年；7×24小时；7×**天"},
  });
}

// A number that opens a line may be a clause number: 6.2 before 房款 stays, while 1.5 before 倍 is
// masked. In 二、5台 the heading numeral stays and the count after it is masked.
TEST(Quantities, LeavesTheWordingOfAContract) {
  expect_masked({
      {U"6.2房款汇入\n3.2.1支付\n3\t股东权益\n2、一次性付款"},
      {U"1.5倍租金\n2.5吨货物\n二、5台设备\n6、7月", U"*.*倍租金\n*.*吨货物\n二、*台设备\n*、*月"},
      {U"第9、10、14条；第二项；第1种方式；第三部分；第三人；第一次支付；第二年度"},
      {U"三人；第二次临时会议；第四季度；第九层", U"*人；第*次临时会议；第*季度；第*层"},
      {U"被告一支付；附件2项目清单；附件三份；被告二人", U"被告一支付；附件2项目清单；附件*份；被告*人"},
      {U"统一安排；唯一股东；同一日；任何一期；的一部分；零部件；百分比；二手房；一级建造师"},
      {U"合同一年；系统一套；担任一年；统一百台；十二手", U"合同*年；系统*套；担任*年；统**台；**手"},
  });
}

// A cell needs no unit, but the number must fill it apart from spaces and a bound such as 至少. 约100
// and 12. therefore stay.
TEST(Quantities, MasksABareNumberOnlyInABodyCell) {
  const Case cases[] = {
      {U"  1,234.50 ", U"  *,***.** "},
      {U"至少12", U"至少**"},
      {U"No More Than5", U"No More Than*"},
      {U"三十", U"**"},
      {U"约100", U"约100"},
      {U"12.", U"12."},
      {U" [金额1] [ORG2]", U" [金额1] [ORG2]"},
  };
  for (const auto& [text, masked] : cases) {
    EXPECT_EQ(to_utf8(mask_table_cell_quantities(text)), to_utf8(masked));
    // The phrase-only variant must leave these same cells alone, because none of them has a unit.
    EXPECT_EQ(to_utf8(mask_table_cell_unit_phrases_only(text)), to_utf8(text));
  }
}

TEST(Quantities, TakesOtherUnitWordsAndMasks) {
  const UnitPatterns units({U"坛", U"", U"a.u."});
  // A custom list replaces the built-in units, so 4米 stays. The dots in a.u. must match literally;
  // read as regex wildcards they would also accept abub.
  EXPECT_EQ(to_utf8(mask_unit_numbers(U"3坛；4米；5 a.u.；6 abub", U'#', units)), "#坛；4米；# a.u.；6 abub");
  EXPECT_THROW(UnitPatterns(std::vector<TextView>{U""}), std::invalid_argument);
}

}  // namespace
}  // namespace velmora::quantity
