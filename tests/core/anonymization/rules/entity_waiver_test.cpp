/*
 * Checks the rules that drop, add, retype or shrink spans after entities have been found. For
 * waivers, a text marks one candidate between bars, and the helper reports whether the rule lets
 * it survive; kept and waived examples sit side by side because the surrounding words often
 * decide. Rules that add or change spans are compared as marked text before and after. The scan
 * for short names ignores incoming spans and works from the text alone.
 */
#include "core/anonymization/rules/entity_waiver/entity_waiver.h"

#include <gtest/gtest.h>

#include "core/anonymization/shortname_sweep.h"
#include "support/marked.h"

namespace velmora::rules {
namespace {

using test::expect_pass;

// Each case is a text with one candidate between bars.
template <class Pass>
void expect_waived(Pass pass, Entity entity, Words waived, Words kept) {
  const auto survives = [&](TextView marked) {
    // The split sees the text with its bars, but the pass sees it without them. Removing the first
    // bar moves the candidate back by one: in 在|朝阳区|销售 it lies at 2 to 5 and becomes 1 to 4.
    const Range candidate = split_ranges(marked, U"|").at(1).shifted(-1);
    // Any span left in the result counts as survival, even one whose bounds or type the pass has
    // changed.
    return !pass(remove_chars(marked, U"|"), Spans{{candidate, entity, 0.85}}).empty();
  };
  for (const TextView marked : waived) EXPECT_FALSE(survives(marked)) << to_utf8(marked);
  for (const TextView marked : kept) EXPECT_TRUE(survives(marked)) << to_utf8(marked);
}

// Binds the country flag so that the rule fits the two-argument call in expect_waived. The flag is
// captured by value because the lambda outlives this function's parameter.
auto places(bool mask_country) {
  return [=](TextView text, const Spans& spans) {
    return suppress_non_sensitive_locations(text, spans, mask_country);
  };
}

// The match on context is exact: DNS is waived before server but kept before servers. A generic
// phrase stops being generic once a name is added to it.
TEST(EntityWaiver, LeavesGenericEnglishOrganizationsPlain) {
  expect_waived(suppress_non_sensitive_organizations, Entity::Organization,
                {U"|“Trade  Secrets”|", U"|its associated company|", U"|IT Policy|", U"|Sort Code|",
                 U"|DNS| server", U"|TCP|/IP", U"REST |API|", U"|Mainland China|", U"|Steering Committee|",
                 U"|AVS| members", U"|NFR| Requirements", U"|IV. Scope|\n", U"Title: __|CEO|"},
                {U"|DNS| servers", U"|Mainland Trading|", U"|AVS Holdings|", U"|Acme Sales Team|",
                 U"Supplier: |Zoom|", U"|C. Smith|", U"|Audio Video Coding Standard Working Group|"});
}

// The same word can go either way by context: a brand is waived as the value of a paint field but
// kept as the party that goods are bought from. Candidates cut out of the middle of longer words
// are waived as well.
TEST(EntityWaiver, LeavesGenericChineseOrganizationsPlain) {
  expect_waived(
      suppress_non_sensitive_organizations, Entity::Organization,
      {U"|违约责任|", U"|保密信息|", U"|及其附属公司|", U"|零部件|", U"|氮气站|", U"|专题组|",
       U"|独立法人公司|", U"|从事软件开发的公司|", U"一家|香港私人有限责任公司|",
       U"行业标准由|中国标准化委员|会批准", U"通过|CMMI|体系认证", U"外墙漆：|立邦|", U"会员|卡处|理"},
      {U"|华星有限公司工作组|", U"|华星电子组件厂|", U"甲方：|标准工作组|",
       U"|中国数字音视频编解码技术标准工作组（AVS）|", U"|中国标准化委员会|", U"和|BMW|汽车", U"向|立邦|采购",
       U"|华星集团雨淋循环水泵|"});
  // The other items in the list matter: 华南实训中心 is waived beside 演练平台 but kept beside 展示区. A
  // company name in front keeps the candidate in either case.
  expect_waived(suppress_org_in_generic_facility_inventory_lists, Entity::Organization,
                {U"建设实训中心、|实训基地|、展示区等设施", U"|华南实训中心|、演练平台等"},
                {U"|华南实训中心|、展示区等", U"|华星有限公司实训中心|、演练平台等"});
}

// A place is waived where it is background, such as a sales area, and kept where it is part of an
// address, a signing place or a represented party. Several candidates are fragments that are not
// places in their context, such as the numeral in 工程二期.
TEST(EntityWaiver, LeavesNarrativePlacesPlain) {
  expect_waived(places(true), Entity::Location,
                {U"在|朝阳区|销售",
                 U"面向|粤港澳大湾区|",
                 U"连接|欧亚|大陆",
                 U"位于|东部|",
                 U"|该地区|的铁路",
                 U"|西北|与邻国接壤",
                 U"|里氏|七级",
                 U"外|高加索|",
                 U"亚欧|非|",
                 U"第|比利斯|",
                 U"排名|第3|位",
                 U"工程|二|期",
                 U"续表|3-2|",
                 U"国发[2020]|12|号",
                 U"|中方|企业",
                 U"|格|政府",
                 U"|苏联|解体",
                 U"|中俄|贸易",
                 U"语种：英|中|",
                 U"语言：|英|译中",
                 U"压缩|空气站|",
                 U"|博艺楼|零星工程",
                 U"一家|香港|私人有限责任公司"},
                {U"|朝阳区|建国路88号", U"签订地点：|朝阳区|", U"|海淀区|某某大学", U"代表|北京|出席",
                 U"|张家村|属于郑州", U"|建国路8号博艺楼|零星工程", U"|德国|的法律", U"|中国|的法律",
                 U"|格鲁吉亚|历史上"});
  // With the flag off, countries are waived in phrases that were kept above. The same English
  // phrases around a town still keep it, and so does a mention of China as one of two states.
  expect_waived(
      places(false), Entity::Gpe,
      {U"|德国|的法律", U"|中国|的法律", U"|格鲁吉亚|历史上", U"made in |Germany|", U"the laws of |Peru|"},
      {U"|中国|与格鲁吉亚两国之间", U"位于|望京|", U"made in |Springfield|",
       U"under a lease of |Springfield|"});
}

// Letter case helps to tell a missing space after a full stop from a domain, but capitals alone do
// not settle it: one all-capital candidate is waived and another with a common ending is kept.
TEST(EntityWaiver, TellsSentenceBreaksFromDomains) {
  expect_waived(suppress_sentence_period_urls, Entity::Url, {U"|agreement.This|", U"|AB.XY|"},
                {U"|acme.com|", U"|acme.xyz|", U"|ACME.COM|", U"|www.Acme|", U"|a.b.C|"});
}

TEST(EntityWaiver, AddsNamesThatTheModelMisses) {
  // The place inside the brackets keeps its own span, so the new organization span encloses it and
  // the two are nested. Overlaps are not resolved at this step.
  expect_pass(promote_cn_structured_org_names,
              {
                  {"本合同由华星（⟦北京|GPE⟧）科技有限公司与启明公司签订",
                   "本合同由⟦华星（⟦北京|GPE⟧）科技有限公司|ORGANIZATION⟧与启明公司签订"},
                  {"委托原铁道部第三设计研究院设计", "委托⟦原铁道部第三设计研究院|ORGANIZATION⟧设计"},
                  {"，华星-启明轨道车辆修造中心", "，⟦华星-启明轨道车辆修造中心|ORGANIZATION⟧"},
                  {"加入数字音视频编解码技术标准工作组（AVS）的工作组",
                   "加入⟦数字音视频编解码技术标准工作组（AVS）|ORGANIZATION⟧的工作组"},
                  {"单位（盖章）华星有限公司"},
                  {"将全部资料交给研究院"},
              });
  // Once an alias is defined beside an organization, later mentions are marked too. The same two
  // characters inside 繁华星空 must stay plain, since they straddle a word boundary. A role word or
  // the alias of a building is not promoted.
  expect_pass(promote_cn_paren_quoted_org_aliases,
              {
                  {"⟦甲公司|ORGANIZATION⟧（“华星”）向华星付款，繁华星空",
                   "⟦甲公司|ORGANIZATION⟧（“⟦华星|ORGANIZATION⟧”）向⟦华星|ORGANIZATION⟧付款，繁华星空"},
                  {"⟦甲公司|ORGANIZATION⟧（“卖方”）的厂房（“东厂”）"},
              });
  // Just the type changes here; the range stays the same.
  expect_pass(promote_en_signature_block_values, {{"By: __⟦Jo Lee|ORGANIZATION⟧", "By: __⟦Jo Lee|PERSON⟧"}});
  expect_pass(shrink_product_name_to_vendor,
              {{"⟦维普论文检测系统|ORGANIZATION⟧", "⟦维普|ORGANIZATION⟧论文检测系统"}});
}

// Role words such as 甲方 are skipped even when they share the brackets or quotes with a real short
// name, so “华星或发包方” is split at 或. What the alias stands for counts as well: 租赁物业 names a
// warehouse and stays plain, although it ends like the company's short name.
TEST(ShortnameSweep, FindsTheShortNamesOfOrganizationsOnly) {
  expect_pass(
      [](TextView text, const Spans&) { return scan_defined_alias_candidates(text); },
      {
          {"（以下简称“华星公司”）", "（以下简称“⟦华星公司|ORGANIZATION⟧”）"},
          {"（以下简称为华星）", "（以下简称为⟦华星|ORGANIZATION⟧）"},
          {"（以下简称：华星）", "（以下简称：⟦华星|ORGANIZATION⟧）"},
          {"（以下简称：“甲方”或“华星”）", "（以下简称：“甲方”或“⟦华星|ORGANIZATION⟧”）"},
          {"华星物业有限公司（下称华星物业）的仓库（下称租赁物业）",
           "华星物业有限公司（下称⟦华星物业|ORGANIZATION⟧）的仓库（下称租赁物业）"},
          {"（简称“华星或发包方”）", "（简称“⟦华星|ORGANIZATION⟧或发包方”）"},
          {"，下称 ACME，", "，下称 ⟦ACME|ORGANIZATION⟧，"},
          {"（以下简称甲方）（以下简称“目标公司”）（下称“交割日”）（简称“公司法”）（简称“标的股权”）"},
          {"《星火激励办法》（以下简称“星火”）"},
      });
}

}  // namespace
}  // namespace velmora::rules
