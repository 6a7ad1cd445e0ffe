/*
 * Checks how lines cut by the page layout are merged into paragraphs. Patterns for clause and page
 * numbers come first, then the merging, which weighs punctuation, distance, page changes and text
 * repeated at page edges. Expected results join the blocks with a bar.
 */
#include "doc/review/paragraph_merging.h"

#include <gmock/gmock.h>

#include "doc/review/page_furniture.h"
#include "doc/review/paragraph_text.h"

namespace velmora::review {
namespace {

// Ten points high.
PortablePage line(TextView text, double top, int page = 0) {
  return {.text = Text(text), .page_index = page, .bbox = {50, top, 500, top + 10}};
}

TEST(ParagraphText, KnowsClauseNumbersAndPageNumbers) {
  for (const TextView text : {U" 第 5 条", U"１.２ 条款", U"(三）", U"一、总则", U"附件二"}) {
    EXPECT_TRUE(looks_like_paragraph_start(text)) << to_utf8(text);
  }
  for (const TextView text : {U"2024年", U"甲方\n第一条", U"第\n一条", U""}) {
    EXPECT_FALSE(looks_like_paragraph_start(text)) << to_utf8(text);
  }
  for (const TextView text : {U" １２ ", U"第 3 页", U"-3-", U"PAGE12"}) {
    EXPECT_TRUE(is_page_marker_noise(text)) << to_utf8(text);
  }
  for (const TextView text : {U"2024", U"第三页", U"Page 3 of 10"}) {
    EXPECT_FALSE(is_page_marker_noise(text)) << to_utf8(text);
  }
}

TEST(ParagraphMerging, JoinsWhatTheLayoutCutAndDropsThePageFurniture) {
  // Lines are 10 high, so tops of 100 and 128 leave a gap of 18. That still joins after a full
  // stop and 18.5 does not; after a comma the bounds are 26 and 26.5. A clause number starts a new
  // block despite the comma. Text repeated near the page edges is dropped, unless it looks like a
  // clause number.
  const std::pair<PortablePages, std::string> cases[] = {
      {{line(U"甲。", 100), line(U"乙", 128)}, "甲。乙"},
      {{line(U"甲。", 100), line(U"乙", 128.5)}, "甲。|乙"},
      {{line(U"甲，", 100), line(U"乙", 136)}, "甲，乙"},
      {{line(U"甲，", 100), line(U"乙", 136.5)}, "甲，|乙"},
      {{line(U"甲\n方 Section 3", 100), line(U"applies", 110)}, "甲方 Section 3 applies"},
      {{line(U"数量\n单价", 100), line(U"12\n3000", 110)}, "数量单价12 3000"},
      {{line(U"甲，", 100), line(U"第五条", 110)}, "甲，|第五条"},
      {{line(U"甲，", 600), line(U"- 1 -", 800), line(U"乙", 100, 1)}, "甲，乙"},
      {{line(U"（甲）", 600), line(U"乙", 100, 1)}, "（甲）|乙"},
      {{line(U"甲，", 600), line(U"乙", 100, 2)}, "甲，|乙"},
      {{line(U"前言", 100), line(U"第一条", 200), line(U"甲。", 400), line(U"乙", 100, 3)},
       "前言|第一条甲。乙"},
      {{line(U"密", 72), line(U"甲，", 300), line(U"密 ", 700, 1), line(U"乙", 300, 1)}, "甲，乙"},
      {{line(U"密", 73), line(U"甲。", 300), line(U"密", 72, 1), line(U"乙", 300, 1)}, "密|甲。|密|乙"},
      {{line(U"密", 30), line(U"甲。", 300), line(U"密", 30, 1)}, "密|甲。|密"},
      {{line(U"一、", 30), line(U"甲", 300), line(U"一、", 30, 1), line(U"乙", 300, 1)}, "一、甲|一、乙"},
  };
  for (const auto& [lines, expected] : cases) {
    const PortablePages blocks = merge_line_blocks_into_paragraphs(lines);
    EXPECT_EQ(to_utf8(join(block_texts(blocks), U"|")), expected);
    // References are numbered anew without gaps after merging and dropping, so the last is one
    // less than the count.
    EXPECT_EQ(to_utf8(blocks.back().block_ref), "b" + std::to_string(blocks.size() - 1));
  }
}

}  // namespace
}  // namespace velmora::review
