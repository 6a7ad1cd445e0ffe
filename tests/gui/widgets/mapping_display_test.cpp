/*
 * Checks how placeholder mappings become table rows with a type and a count, and how those rows
 * become an HTML report. The same rows feed the drawer, the statistics and the report.
 */
#include "gui/widgets/mapping_display.h"

#include <gmock/gmock.h>

#include "gui/widgets/mapping_report.h"

namespace velmora::gui {
namespace {

using testing::HasSubstr;

TEST(MappingDisplay, TheTypeIsThePlaceholdersTag) {
  // Digits at the end are cut off, so "[1a2]" gives "1a", but "[12]" keeps its digits because
  // nothing else would be left. An empty tag or a missing bracket gives the general label.
  const std::pair<TextView, std::string> cases[] = {{U" [地址3] ", "地址"},
                                                    {U"[ORG_NAME]", "ORG_NAME"},
                                                    {U"[银行ACCOUNT3]", "银行ACCOUNT"},
                                                    {U"[1a2]", "1a"},
                                                    {U"[12]", "12"},
                                                    {U"[]", "映射"},
                                                    {U"[姓名1", "映射"}};
  for (const auto& [placeholder, type] : cases)
    EXPECT_EQ(placeholder_type_label(placeholder).toStdString(), type);
}

TEST(MappingDisplay, CountsComeFromTheResultThenTheRecordThenTheEntries) {
  const Mapping entries{{U"[姓名1]", U"张三"}, {U"[姓名1]", U" 张三 "}, {U"[姓名1]", U" "}};
  // Trimming makes the first two entries equal, so they share a row with a count of 2, and the
  // blank value is dropped.
  EXPECT_EQ(mapping_rows_for_drawer(entries), (MappingDisplayRows{{"姓名", "张三", "[姓名1]", 2}}));
  // The given text lacks the placeholder, so the count is 1 and the 5 is passed over.
  EXPECT_EQ(mapping_rows_for_drawer(entries, U"无", {{U"[姓名1]", 5}}).at(0).count, 1);

  // The hits are 5 as recorded, 1 for the entry without a count and 2 for "甲;乙", which makes 8.
  // The last value is itself a placeholder and is left out.
  records::VadedarHistoryRecord record;
  record.mapping = {
      {U"[姓名1]", U"张三", U"5"}, {U"[姓名2]", U"李四"}, {U"[机构1]", U"甲;乙"}, {U"[电话1]", U"[电话2]"}};
  const HitStats stats = vadedar_hit_stats(mapping_rows_for_record(record));
  EXPECT_EQ(stats.field_types, 2);
  EXPECT_EQ(stats.hits, 8);
  EXPECT_EQ(mapping_entries_for_record(record).size(), 3U);
}

TEST(MappingReport, EscapesWhatItQuotesAndSumsTheRows) {
  // "%5" and "%1" look like QString::arg markers and must come through unchanged, while "&amp;" is
  // escaped once more.
  const std::string html =
      mapping_report_html("<a>%5", {{"姓名", "\"&amp;%1", "[姓名1]", 2}, {"姓名", "李四", "[姓名2]", 5}})
          .toStdString();
  EXPECT_THAT(html, HasSubstr("<p>源文档：&lt;a&gt;%5<br/>"));
  EXPECT_THAT(html, HasSubstr("共识别 2 类敏感字段，7 处。"));
  EXPECT_THAT(html, HasSubstr(R"(10px;">&quot;&amp;amp;%1</td>)"));
  EXPECT_THAT(html, HasSubstr(R"(text-align:right;">5</td></tr></table>)"));
  EXPECT_THAT(html, HasSubstr("由 Velmora Beta v"));
}

}  // namespace
}  // namespace velmora::gui
