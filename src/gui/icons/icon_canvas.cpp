/*
 * Paints icons into off-screen images sized in device pixels and returns them as pixmaps or icons.
 * make_icon() and the trailing-gap variant share paint_pixmap(), so a `draw` callback works in
 * logical pixels and runs before the call returns.
 */
#include "gui/icons/icon_canvas.h"

#include <QGuiApplication>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>

namespace velmora::gui {
namespace {

QPixmap paint_pixmap(QSize size, const std::function<void(QPainter&)>& draw) {
  const double ratio = qGuiApp->devicePixelRatio();
  // Halves round to the even neighbour in the default rounding mode: 18 at a ratio of 1.25 is 22.5
  // and gives 22. The minimum of 1 keeps an empty size from producing a null image.
  const auto device = [&](int logical) {
    return std::max(1, static_cast<int>(std::nearbyint(logical * ratio)));
  };
  QImage image(device(size.width()), device(size.height()), QImage::Format_ARGB32_Premultiplied);
  image.fill(0);
  image.setDevicePixelRatio(ratio);
  if (!size.isEmpty()) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
  }
  return QPixmap::fromImage(image);
}

}  // namespace

QIcon make_icon(const std::function<void(QPainter&)>& draw, int size) {
  return paint_pixmap({size, size}, draw);
}

QIcon svg_icon(const QByteArray& svg, int size) {
  return make_icon([&](QPainter& painter) { QSvgRenderer(svg).render(&painter, QRectF(0, 0, size, size)); },
                   size);
}

QPixmap faded_pixmap(const QIcon& icon, int size, double alpha) {
  QPixmap faded = icon.pixmap(size, size);
  if (faded.isNull()) return faded;
  QPainter painter(&faded);
  // DestinationIn keeps the icon's colours and scales their opacity by that of the fill; an
  // `alpha` of 0.4 becomes 102 of 255.
  painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
  painter.fillRect(faded.rect(), QColor(0, 0, 0, static_cast<int>(255 * alpha)));
  painter.end();
  return faded;
}

QIcon icon_with_trailing_gap(const QIcon& icon, int glyph_size, int gap_after) {
  if (gap_after <= 0) return icon;
  return paint_pixmap({glyph_size + gap_after, glyph_size}, [&](QPainter& painter) {
    painter.drawPixmap(0, 0, icon.pixmap(glyph_size, glyph_size));
  });
}

}  // namespace velmora::gui
