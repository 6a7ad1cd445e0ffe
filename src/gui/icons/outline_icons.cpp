/*
 * Builds icons from SVG resources embedded in the application. The colour and stroke width are put
 * into the SVG as plain text before it is rendered, so one resource serves many looks. Plain icons
 * go through svg_icon(), while navigation chips render the same text themselves on top of a
 * tinted, rounded square.
 */
#include <QFile>
#include <QSvgRenderer>
#include <stdexcept>

#include "gui/icons/glyph_atlas.h"
#include "gui/theme/style_tokens.h"

namespace velmora::gui {
namespace {

QByteArray embedded_svg(const QString& resource) {
  QFile file(resource);
  if (!file.open(QIODevice::ReadOnly)) throw std::logic_error("no such icon: " + resource.toStdString());
  return file.readAll();
}

QByteArray lucide_stroke_svg(const QString& icon_key, const QColor& color, double stroke_width) {
  // Both replacements match literally, so an SVG that spells its stroke width differently keeps
  // its own. QColor::name() gives #rrggbb, which drops any alpha of the colour.
  return embedded_svg(":/lucide/" + icon_key)
      .replace("currentColor", color.name().toLatin1())
      .replace("stroke-width=\"2\"", "stroke-width=\"" + QByteArray::number(stroke_width) + '"');
}

}  // namespace

QIcon lucide_stroke_icon(const QString& icon_key, const QColor& color, int size, double stroke_width) {
  return svg_icon(lucide_stroke_svg(icon_key, color, stroke_width), size);
}

QIcon lucide_stroke_icon_with_gap(const QString& icon_key, const QColor& color, int size, int gap_after) {
  return icon_with_trailing_gap(lucide_stroke_icon(icon_key, color, size), size, gap_after);
}

QIcon nav_themed_chip_icon(const QString& icon_key, const QColor& color, int chip_size) {
  // A chip of 28 holds a glyph of 16 at an offset of 6, and one of 24 a glyph of 14 at 5. `inner`
  // is a double, so an odd chip size keeps its half pixel.
  const double inner = chip_size >= 28 ? 16 : 14;
  const double radius = chip_size >= 28 ? 8 : 6;
  const double offset = (chip_size - inner) / 2;
  QSvgRenderer glyph(lucide_stroke_svg(icon_key, color, 2));
  QColor tint = color;
  tint.setAlphaF(0.12F);
  return make_icon(
      [&](QPainter& painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(tint);
        painter.drawRoundedRect(QRectF(0, 0, chip_size, chip_size), radius, radius);
        glyph.render(&painter, QRectF(offset, offset, inner, inner));
      },
      chip_size);
}

QIcon nav_chip_icon(const QString& icon_key, int chip, int chip_size) {
  return nav_themed_chip_icon(icon_key, WEB_NAV_CHIP_COLORS.at(chip), chip_size);
}

NavMenuIconSet nav_menu_icon_set(int chip_size) {
  return {
      .file_scan = nav_chip_icon("file_scan", 1, chip_size),
      .type_text = nav_chip_icon("type", 2, chip_size),
      .history = nav_chip_icon("history", 3, chip_size),
      .clipboard_check = nav_chip_icon("clipboard_check", 5, chip_size),
      .scroll_text = nav_chip_icon("scroll_text", 4, chip_size),
  };
}

QIcon application_icon(const QColor& accent, int size) {
  // Only this exact spelling of the colour in the SVG is exchanged for the accent; other colours
  // stay as they are.
  return svg_icon(embedded_svg(":/icons/velmora.svg").replace("#3776EA", accent.name().toLatin1()), size);
}

}  // namespace velmora::gui
