#include "gui/icons/glyph_atlas.h"

#include <gmock/gmock.h>

#include <QDir>

namespace velmora::gui {
namespace {

QImage raster(const QIcon& icon) {
  return icon.pixmap(icon.availableSizes().value(0)).toImage();
}

bool has_pixel(const QImage& image, const QColor& color) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixelColor(x, y) == color) return true;
    }
  }
  return false;
}

TEST(GlyphAtlas, EveryOutlineIconIsDrawnInTheGivenColour) {
  QStringList keys = QDir(":/lucide").entryList();
  ASSERT_TRUE(keys.removeOne("LICENSE"));
  ASSERT_TRUE(keys.contains("check_circle_2"));
  for (const QString& key : keys) {
    EXPECT_TRUE(has_pixel(raster(lucide_stroke_icon(key, "#E15700", 48)), "#E15700")) << qPrintable(key);
  }
}

TEST(GlyphAtlas, AnUnknownKeyOrSlotIsAnError) {
  EXPECT_THROW(lucide_stroke_icon("no_such_icon", Qt::black), std::logic_error);
  EXPECT_THROW(nav_chip_icon("history", 6), std::logic_error);
}

TEST(GlyphAtlas, GapWidensAndFadingThins) {
  const QImage widened = raster(lucide_stroke_icon_with_gap("table", Qt::black, 24));
  EXPECT_EQ(widened.size(), QSize(30, 24));
  EXPECT_EQ(widened.pixelColor(12, 12).alpha(), 255);
  EXPECT_FALSE(has_pixel(widened.copy(24, 0, 6, 24), Qt::black));
  EXPECT_EQ(faded_pixmap(lucide_stroke_icon("table", Qt::black, 24), 24).toImage().pixelColor(12, 12).alpha(),
            102);
}

TEST(GlyphAtlas, PaintedIconsFollowTheAccentButChevronsDoNot) {
  const SidebarIconSet blue = sidebar_icon_set("#3776EA");
  const SidebarIconSet green = sidebar_icon_set("#00A16B");
  EXPECT_EQ(raster(blue.chevron_left), raster(green.chevron_left));
  EXPECT_NE(raster(blue.word), raster(green.word));
  EXPECT_EQ(raster(green.eye).pixelColor(11, 11), QColor("#00A16B"));
}

}  // namespace
}  // namespace velmora::gui
