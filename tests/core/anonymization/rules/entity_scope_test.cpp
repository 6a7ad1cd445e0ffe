/*
 * Exercises the predicates and extractors that decide how far an organization name reaches and
 * whether a phrase names one at all, plus the setting that controls masking of countries. The text
 * helpers are checked on fragments held in tables, while the setting is read from a file that the
 * test rewrites between calls.
 */
#include "core/anonymization/rules/entity_scope/entity_scope.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/dir_layout.h"

namespace velmora::rules {
namespace {

TEST(EntityScope, FindsTheBrandedInstitutionInRawOffsets) {
  const std::initializer_list<std::pair<TextView, TextView>> cases{
      {U"甲乙 双方共同建设的 华南 工程技术研究中心 ", U"华南 工程技术研究中心"},
      {U"依据华南协同创新中心", U"华南协同创新中心"},
      {U"合作共建产业学院及华南智能制造研究中心", U"华南智能制造研究中心"},
      {U"X产业学院", U""},
  };
  for (const auto& [frag, name] : cases) {
    // The offsets must index the fragment as given. The space inside 华南 工程技术研究中心 is therefore part
    // of the slice, while the one after the name is not.
    const Range found = extract_cn_branded_institution_suffix_offsets(frag).value_or(Range{});
    EXPECT_EQ(to_utf8(slice(frag, found)), to_utf8(name));
  }
}

TEST(EntityScope, TellsGenericMentionsFromNames) {
  // The predicates share one signature, so a single loop can run them all. The generic column
  // holds texts for which the predicate returns true, and the named column those for which it
  // returns false.
  struct Case {
    bool (*predicate)(TextView, Range);
    std::vector<TextView> generic;
    std::vector<TextView> named;
  };
  const std::vector<Case> cases{
      {should_drop_cn_generic_industry_college_org_span,
       {U"二级学院", U"建设现代产业学院", U"用于产业学院", U"双方共建产业学院", U"课程资源产业学院",
        U"减少对某某的产业学院", U"各产业学院", U"产业学院室"},
       {U"华南产业学院", U"某某高校产业学院", U"华南协同创新中心", U"提供给华星有限公司",
        U"根据清华大学管理学院"}},
      {should_drop_cn_generic_research_center_org_span,
       {U"支付研究中心", U"完成研究中心申报"},
       {U"华南工程技术研究中心"}},
      {is_cn_public_competition_name_span,
       {U"全国大学生数学建模竞赛"},
       {U"华星有限公司技能大赛", U"全国大学生"}},
      {is_cn_ministry_whitelist_policy_not_org, {U"教育部竞赛白名单"}, {U"教育部"}},
  };
  for (const auto& [predicate, generic, named] : cases) {
    // The range spans the whole text, so a predicate must judge the phrase itself, without context
    // around it.
    for (const TextView text : generic) EXPECT_TRUE(predicate(text, {0, length(text)})) << to_utf8(text);
    for (const TextView text : named) EXPECT_FALSE(predicate(text, {0, length(text)})) << to_utf8(text);
  }
}

TEST(EntityScope, StripsDiscourseOpeners) {
  // Two openers stand in a row here, each with its own role word, and one call must remove both.
  EXPECT_EQ(to_utf8(cn_org_fragment_after_discourse_role_strip(U"不论为承包商 不论受托方华星")), "华星");
  EXPECT_FALSE(cn_joint_left_looks_like_named_org(U"供应商"));
  EXPECT_TRUE(cn_joint_left_looks_like_named_org(U"华星电子"));
}

TEST(EntityScope, MasksCountriesUnlessTheSettingsSayOtherwise) {
  const Path file = config_dir() / "runtime_config.json";
  // Runs before the test writes the file, so it checks the default. The order matters: after the
  // loop the file would exist.
  EXPECT_TRUE(mask_country_in_geo_background_enabled(file));
  for (const auto& [content, masked] : {std::pair{R"({"mask_country_in_geo_background": null})", false},
                                        {R"({"mask_country_in_geo_background": "false"})", true},
                                        {"{}", true},
                                        {"{", true}}) {
    // The temporary stream closes at the end of the statement, so the content is on disk before
    // the next line reads it. Opening it truncates the earlier content, and the setting must be
    // read afresh on each call. JSON null turns masking off, while the string "false" and broken
    // JSON leave it on.
    std::ofstream(file) << content;
    EXPECT_EQ(mask_country_in_geo_background_enabled(file), masked) << content;
  }
}

}  // namespace
}  // namespace velmora::rules
