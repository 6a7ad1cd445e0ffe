/*
 * Checks the short texts shown for a chosen file: its size, type and settings, and its name when
 * that has to be shortened.
 */
#include <gtest/gtest.h>

#include <QTextDocument>

#include "gui/widgets/clipped_path_caption.h"
#include "gui/widgets/picked_file_facts.h"

namespace velmora::gui {
namespace {

TEST(FileCaptions, NameSizeTypeAndSettings) {
  // 1280 and 1792 bytes are exactly 1.25 and 1.75 KB, and these ties go to the even digit: 1.2 and
  // 1.8. The unit is chosen before rounding, so 1048575 stays at 1024.0 KB. Shortening counts "𠮷"
  // as one character, and the ellipsis is part of the limit.
  const std::pair<QString, std::string> cases[] = {
      {format_file_size(1023), "1023 B"},
      {format_file_size(1280), "1.2 KB"},
      {format_file_size(1792), "1.8 KB"},
      {format_file_size(1048575), "1024.0 KB"},
      {word_selected_meta_line(1310720, "Doc"), "1.2 MB · Word 文档"},
      {word_selected_meta_line(0, ".PDF"), "0 B · PDF 文档"},
      {document_type_label(" .docx"), "文档"},
      {review_selected_meta_line(1024, "　", " 严格 ", ""), "1.0 KB · 标准审核 · 严格 · 立场：中性"},
      {elide_by_chars("abcde", 5), "abcde"},
      {elide_by_chars("𠮷bcd𠮷", 4), "𠮷…d𠮷"},
      {elide_by_chars("abc", 0), "…"},
  };
  for (const auto& [caption, expected] : cases) EXPECT_EQ(caption.toStdString(), expected);
}

TEST(ClippedPathCaption, FollowsItsWidthAndShowsNoMarkup) {
  const QString name = "<b>x</b>" + QString(40, 'n') + ".docx";
  ClippedPathCaption caption;
  caption.resize(80, 20);
  caption.set_full_text(name);
  caption.show();
  EXPECT_LE(caption.fontMetrics().horizontalAdvance(caption.text()), 80);
  caption.resize(780, 20);
  EXPECT_EQ(caption.text(), name.left(17) + "…" + name.right(17));
  EXPECT_EQ(caption.textFormat(), Qt::PlainText);

  QTextDocument tip;
  // Read as HTML, the tip must give back the name with its tags as visible text.
  tip.setHtml(caption.toolTip());
  EXPECT_EQ(tip.toPlainText(), name);
}

}  // namespace
}  // namespace velmora::gui
