/*
 * Pins down three helpers with short literal samples: one decides whether a snippet reads as a
 * postal address, one moves the right end of a location span over the rest of a Chinese address,
 * and one decides whether the text left of a name ends in a party label. Near twins stand on the
 * accepting and the rejecting side, such as 京广路1 and 京广铁路1, so loosening a rule can fail here as
 * well as tightening it.
 */
#include "core/anonymization/rules/postal_address.h"

#include <gtest/gtest.h>

#include "core/anonymization/rules/party_labels.h"
#include "support/marked.h"

namespace velmora::rules {
namespace {

TEST(PostalAddress, TellsAddressesFromNarrative) {
  for (const TextView address :
       {U"北京市朝阳区建国路88号", U"京广路1", U"某某有限公司的法务办公室位于朝阳路1号", U"邮编：200241",
        U"香港九龙弥敦道", U"新加坡 123456", U"123 Main Street, Springfield", U"Main Street, London, UK",
        U"Baker Street, England", U"sw1a 1aa", U"1234 AB", U"建材市场3栋", U"88 Keyuan，Pudong，Shanghai"}) {
    EXPECT_TRUE(snippet_looks_like_postal_address(address)) << to_utf8(address);
  }
  for (const TextView other :
       {U" ", U"京广铁路1", U"京沪铁路与沪昆铁路交汇区3楼", U"粤港澳大湾区建国路88号",
        U"朝阳区某某公司法务办公室3楼", U"上海某某有限公司，注册地位于上海市某路1号", U"Baker Street, London",
        U"1234 ab", U"123456", U"开拓市场的3单元", U"东至建设路30米", U"北京，上海，TCL集团"}) {
    EXPECT_FALSE(snippet_looks_like_postal_address(other)) << to_utf8(other);
  }
}

TEST(PostalAddress, WidensChineseAddresses) {
  const auto widen = [](TextView text, const Spans& spans) {
    return transformed(spans, [&](Span span) {
      // Only the end moves: expand_zh_address_right gets the text and the old end, and the start
      // is passed on as it was.
      return span.with_range({span.start, expand_zh_address_right(text, span.end)});
    });
  };
  test::expect_pass(
      widen, {
                 {"⟦浦东新区|GPE⟧张江路88号3号楼501室，联系人", "⟦浦东新区张江路88号3号楼501室|GPE⟧，联系人"},
                 {"⟦朝阳区|GPE⟧建国路甲1号国贸大厦A座2201室，目前",
                  "⟦朝阳区建国路甲1号|GPE⟧国贸大厦A座2201室，目前"},
                 {"⟦西湖区|GPE⟧88号楼室外消火栓箱旁", "⟦西湖区88号楼|GPE⟧室外消火栓箱旁"},
                 {"⟦中国|GPE⟧新疆维吾尔自治区域内", "⟦中国新疆维吾尔自治区|GPE⟧域内"},
                 {"⟦深圳市|GPE⟧南山区域内的企业"},
                 {"⟦浙江|GPE⟧大学生数学建模竞赛省级一等奖"},
                 {"⟦长三角|GPE⟧及其辐射带动的周边地区"},
                 {"⟦北京市|GPE⟧、天津市"},
                 {"⟦建国路88号|GPE⟧。另设办公室"},
                 {"⟦建国路88号|GPE⟧，甲方应提供办公室"},
                 {"⟦建国路88号|GPE⟧\t张江路1号"},
             });
}

TEST(PartyLabels, StandRightBeforeTheName) {
  for (const TextView left : {U"甲方：", U"\n乙 方（盖章）: ", U"出租人名称：", U"供应商\t", U"Party B: "}) {
    EXPECT_TRUE(party_org_left_prefix_matches(left)) << to_utf8(left);
  }
  // 甲方：张三， opens with a label but fails, because a name already stands between that label and the
  // end.
  for (const TextView left : {U"", U"甲方应向", U"甲方：张三，", U"付款方式："}) {
    EXPECT_FALSE(party_org_left_prefix_matches(left)) << to_utf8(left);
  }
}

}  // namespace
}  // namespace velmora::rules
