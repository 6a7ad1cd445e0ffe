/*
 * Checks the subtitle of a review's sheet and the search for a record's source file, mostly with
 * blank, padded or outdated values.
 */
#include "gui/records/record_texts.h"

#include <gtest/gtest.h>

namespace velmora::gui {
namespace {

TEST(RecordTexts, AReviewsSubtitleLeavesOutWhatSaysNothing) {
  // Blank values, a dash and "0s" are left out, and a missing mode falls back to the standard one.
  // A style's id is trimmed and matched in any case; an unknown id gives way to the title, where
  // an old name is shown as the current one.
  const std::vector<std::pair<records::FinishedReview, QString>> cases{
      {{.duration = "0s"}, "标准审核 · 均衡审阅 · TIME"},
      {{.review_mode_title = " ",
        .review_style_id = " ASSERTIVE ",
        .review_party_title = "甲方",
        .duration = " 5s"},
       "标准审核 · 主动争取 · 立场 甲方 · TIME · 耗时 5s"},
      {{.review_style_id = "old", .review_style_title = " 弱势底线 ", .duration = "耗时 5s"},
       "标准审核 · 稳守底线 · TIME · 耗时 5s"},
      {{.review_style_id = "", .review_style_title = "", .review_party_title = "—"}, "标准审核 · TIME"},
  };
  // Taken by value, because replace() changes the expected text in place.
  for (auto [review, expected] : cases) {
    EXPECT_EQ(review_drawer_subtitle({{"id", 1.7e9, "S-1"}, review}).toStdString(),
              "S-1 · " + expected.replace("TIME", record_time_label(1.7e9)).toStdString());
  }
}

TEST(RecordTexts, TheSourceIsLookedForByItsFileNameAlone) {
  const TemporaryFolder folder;
  const TemporaryFolder elsewhere;
  write_file_atomically(folder.path() / "a.docx", "");
  write_file_atomically(elsewhere.path() / "b.docx", "");
  // The output lies in "out", so the source is found one level above the output's folder.
  const auto source = [&](const std::string& name) {
    return resolve_vadedar_source_path(
        {.source_name = name, .output_path = folder.path() / "out" / "c.docx"});
  };
  EXPECT_EQ(source(" a.docx "), folder.path() / "a.docx");
  // The file exists, but a path inside the name is not followed.
  EXPECT_EQ(source(path_to_utf8(elsewhere.path() / "b.docx")), std::nullopt);
  EXPECT_EQ(source(" "), std::nullopt);
}

}  // namespace
}  // namespace velmora::gui
