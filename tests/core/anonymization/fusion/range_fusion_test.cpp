/*
 * Runs the passes that join, widen, retag or drop spans, each by itself on marked text. A case of
 * two strings gives the marks before and after the pass, and a case of one string must come out
 * unchanged. The negative cases matter as much as the others, because a pass that joins too
 * eagerly would swallow plain wording or a neighbouring party.
 */
#include "core/anonymization/fusion/range_fusion.h"

#include <gtest/gtest.h>

#include "support/marked.h"

namespace velmora::rules {
namespace {

using test::expect_pass;

// Fixes the language, leaving the two-argument form that expect_pass calls.
auto in(Language language, Spans (*pass)(TextView, const Spans&, Language)) {
  return [=](TextView text, const Spans& spans) { return pass(text, spans, language); };
}

TEST(RangeFusion, JoinsThePiecesOfAChineseAddress) {
  // A join may cross a comma, bridge unmarked text such as 路 and take in a number that was tagged
  // as a date, and it goes on to 5层. It stops at 的, at list words such as 、 and 及, and at a tab,
  // which separates table cells. Cities in a row are a list and no address, and an organisation
  // beside an address keeps its own span.
  expect_pass(
      in(Language::Zh, merge_postal_address_spans),
      {
          {"⟦北京市|GPE⟧⟦朝阳区|LOCATION⟧的企业", "⟦北京市朝阳区|LOCATION⟧的企业"},
          {"⟦上海市|GPE⟧，⟦张江|LOCATION⟧路⟦88号|DATE_TIME⟧5层。", "⟦上海市，张江路88号5层|LOCATION⟧。"},
          {"⟦朝阳区|GPE⟧建国路88号", "⟦朝阳区建国路88号|LOCATION⟧"},
          {"⟦天津|GPE⟧、河北及⟦朝阳区|GPE⟧；⟦海淀|GPE⟧中关村1号",
           "⟦天津|GPE⟧、河北及⟦朝阳区|GPE⟧；⟦海淀中关村1号|LOCATION⟧"},
          {"⟦北京|GPE⟧，⟦上海|GPE⟧，⟦天津|GPE⟧"},
          {"⟦华星公司|ORGANIZATION⟧位于⟦建国路88号|LOCATION⟧"},
          {"⟦华星公司|ORGANIZATION⟧，⟦建国路88号物业|ORGANIZATION⟧"},
          {"⟦建国路88号|LOCATION⟧\t⟦张江路1号|LOCATION⟧"},
          {"⟦华星公司|ORGANIZATION⟧的法务办公室"},
          {"甲方：⟦某某学院|ORGANIZATION⟧北校区3号楼"},
          {"⟦张三|PERSON⟧，同时也是⟦朝阳区|GPE⟧建国路88号"},
      });
}

TEST(RangeFusion, JoinsEnglishAddresses) {
  // The house number in front and the postal code behind are drawn in. The address starts at the
  // number next to the street, so 1211 is taken and the 30 of "30 days" isn't. A clause number or
  // a quantity before a city doesn't make an address.
  expect_pass(in(Language::En, merge_postal_address_spans),
              {
                  {"at 88 ⟦Baker Street|LOCATION⟧, ⟦New York|GPE⟧, ⟦USA|GPE⟧ 10001-1234 x",
                   "at ⟦88 Baker Street, New York, USA 10001-1234|LOCATION⟧ x"},
                  {"Unit A12 High Street, ⟦London|GPE⟧ ec1a 1bb ⟦UK|GPE⟧",
                   "Unit A⟦12 High Street, London ec1a 1bb UK|LOCATION⟧"},
                  {"⟦Main Street|LOCATION⟧, 2 of ⟦London|GPE⟧"},
                  {"30 days after notice to 1211 Avenue of the Americas, ⟦New York|GPE⟧, ⟦USA|GPE⟧",
                   "30 days after notice to ⟦1211 Avenue of the Americas, New York, USA|LOCATION⟧"},
                  {"Clause 12 applies in ⟦London|GPE⟧, ⟦UK|GPE⟧"},
                  {"⟦Acme|ORGANIZATION⟧ shall ship 50000 to ⟦London|GPE⟧"},
              });
  // Four commas before China are enough and three are not, which is why the second case stays
  // unmarked. An organisation span that ran into the house number gives "No. 8" back to the
  // address. In the third case the leading 12 belongs to the sentence, so the address starts at
  // "No. 8".
  expect_pass(in(Language::En, promote_en_comma_china_postal_address_spans),
              {
                  {"⟦Acme No. 8|ORGANIZATION⟧ A Road, B, C, ⟦Suzhou|GPE⟧, China 200241.",
                   "⟦Acme|ORGANIZATION⟧ ⟦No. 8 A Road, B, C, Suzhou, China 200241|LOCATION⟧."},
                  {"No. 8 A Road, B, Suzhou, China 200241"},
                  {"12 Notices go to No. 8 A Road, B, C, D, China 200241",
                   "12 Notices go to ⟦No. 8 A Road, B, C, D, China 200241|LOCATION⟧"},
                  {"8 A Road in E, B, C, D, China 200241", "⟦8 A Road in E, B, C, D, China 200241|LOCATION⟧"},
              });
  // The company name may run over a line break, and its span replaces the PERSON mark inside it.
  // Without an address after it, the name alone is left unmarked by this pass.
  expect_pass(
      in(Language::En, promote_en_letterhead_org_and_address_spans),
      {
          {"To\n ⟦Acme|PERSON⟧ (Wuxi) Company\nLimited\n8 A Road, B, C, D, China 200241",
           "To\n ⟦Acme (Wuxi) Company\nLimited|ORGANIZATION⟧\n⟦8 A Road, B, C, D, China 200241|LOCATION⟧"},
          {"Made by Acme (Wuxi) Company Limited, 8 A Road, B, C, D, China 200241",
           "Made by ⟦Acme (Wuxi) Company Limited|ORGANIZATION⟧, ⟦8 A Road, B, C, D, China 200241|LOCATION⟧"},
          {"Acme (Wuxi) Company Limited"},
      });
}

// A pattern that backtracks here runs into the engine's limit and throws.
TEST(RangeFusion, SurvivesRunsOfBlanks) {
  const Text blanks(800, U' ');
  // Has the commas and the closing "China 1" of an address but only blanks between them, so a
  // match gets far before it fails.
  const Text text = concat(U"1", blanks, U",", blanks, U",", blanks, U",", blanks, U",", blanks, U"China 1");
  EXPECT_TRUE(promote_en_comma_china_postal_address_spans(text, {}, Language::En).empty());
}

TEST(RangeFusion, JoinsAPlaceWithTheNameAfterIt) {
  // A legal form somewhere after the place isn't enough to join them. A description of a kind of
  // company, or a clause that merely ends in 公司, has to leave the place as it was.
  expect_pass(in(Language::Zh, merge_short_location_with_following_zh_company),
              {
                  {"⟦重庆|GPE⟧ ⟦华星|PERSON⟧科技有限公司，", "⟦重庆 华星科技有限公司|ORGANIZATION⟧，"},
                  {"⟦重庆|GPE⟧华星有限公司的合同"},
                  {"⟦重庆|GPE⟧高新区建设公司"},
                  {"一家⟦香港|GPE⟧私人有限责任公司"},
                  {"⟦中国|GPE⟧鼓励外商投资的公司"},
              });
  // In the first case the organisation span is split: the university goes to the place before it,
  // and the company after it keeps a span of its own.
  expect_pass(in(Language::Zh, merge_short_location_with_following_zh_school_or_institute),
              {
                  {"⟦北京|GPE⟧⟦某某大学启明科技有限公司|ORGANIZATION⟧",
                   "⟦北京某某大学|ORGANIZATION⟧⟦启明科技有限公司|ORGANIZATION⟧"},
                  {"⟦北京|GPE⟧现代产业学院，"},
                  {"⟦北京|GPE⟧已经成立的学校"},
              });
  // 市 and 省 are taken only as suffixes of the place. In 市场 and 省赛区 they begin another word.
  expect_pass(in(Language::Zh, expand_cn_location_admin_suffix), {
                                                                     {"⟦北京|GPE⟧市", "⟦北京市|GPE⟧"},
                                                                     {"⟦北京|GPE⟧市场"},
                                                                     {"参加竞赛的⟦浙江|GPE⟧省赛区"},
                                                                 });
}

TEST(RangeFusion, JoinsBranches) {
  // In the second case a branch span lies inside a larger organisation span, and the pair becomes
  // one span over the whole. A 的 between company and branch keeps them apart.
  expect_pass(
      in(Language::Zh, merge_org_with_trailing_branch_segment),
      {
          {"⟦华星公司|ORGANIZATION⟧⟦上海|GPE⟧ 分公司", "⟦华星公司上海 分公司|ORGANIZATION⟧"},
          {"⟦华星公司⟦上海分公司|GPE⟧销售部|ORGANIZATION⟧", "⟦华星公司上海分公司销售部|ORGANIZATION⟧"},
          {"⟦华星公司|ORGANIZATION⟧的⟦上海分公司|GPE⟧"},
      });
  // Takes a chain of branches in one go, 北京分行 and then 朝阳支行, and corrects the type from place to
  // organisation.
  expect_pass(in(Language::Zh, expand_bank_org_with_branch_suffix),
              {
                  {"⟦工商银行|LOCATION⟧北京分行朝阳支行账户", "⟦工商银行北京分行朝阳支行|ORGANIZATION⟧账户"},
                  {"⟦工商银行|ORGANIZATION⟧，朝阳支行"},
              });
  // Changes the type and leaves the bounds alone. A street named after a bank stays a place.
  expect_pass(in(Language::Zh, promote_bank_like_location_spans_after_merge),
              {{"⟦中国银行大厦|LOCATION⟧⟦银行街|GPE⟧", "⟦中国银行大厦|ORGANIZATION⟧⟦银行街|GPE⟧"}});
}

TEST(RangeFusion, GivesBackClausesAndProjectTitles) {
  // Cuts at the blank before 根据, where the clause starts.
  expect_pass(in(Language::Zh, shrink_org_span_swallowing_clause),
              {
                  {"⟦华星公司 根据本协议|ORGANIZATION⟧", "⟦华星公司|ORGANIZATION⟧ 根据本协议"},
                  {"⟦甲方是华星公司|ORGANIZATION⟧"},
              });
  // The whole span goes when it is a statement about companies. A 的 inside isn't proof of that, as
  // the names and phrases in the second case show.
  expect_pass(in(Language::Zh, reject_narrative_clause_org_after_merge),
              {
                  {"⟦中国鼓励外商投资的公司|ORGANIZATION⟧", "中国鼓励外商投资的公司"},
                  {"⟦广东美的集团|ORGANIZATION⟧⟦甲方华星|ORGANIZATION⟧⟦华星公司指定的公司|ORGANIZATION⟧"},
              });
  // The title runs from its label up to the next label, so 北京 after 地点 keeps its mark. A line that
  // ends as a contract title counts without a label, and a street with a house number stays marked
  // even inside a title.
  expect_pass(
      in(Language::Zh, drop_location_spans_in_project_title_ranges),
      {
          {"项目名称：⟦朝阳|GPE⟧供水工程 地点：⟦北京|GPE⟧", "项目名称：朝阳供水工程 地点：⟦北京|GPE⟧"},
          {"⟦朝阳|GPE⟧供水工程施工合同\n", "朝阳供水工程施工合同\n"},
          {"工程名称：⟦建国路|LOCATION⟧88号装修工程"},
      });
}

}  // namespace
}  // namespace velmora::rules
