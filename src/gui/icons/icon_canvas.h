// What all icons share. An icon is drawn anew at each call, at the application's pixel ratio of that moment;
// sizes are logical pixels. GUI thread only.
#pragma once

#include <QIcon>
#include <QPainter>
#include <functional>

namespace velmora::gui {

// The icon that `draw` paints, antialiased, on a transparent square from (0, 0) to (size, size).
QIcon make_icon(const std::function<void(QPainter&)>& draw, int size = 24);

// Transparent where `svg` cannot be read.
QIcon svg_icon(const QByteArray& svg, int size);

// The icon at the opacity `alpha`, for a disabled look.
QPixmap faded_pixmap(const QIcon& icon, int size, double alpha = 0.4);

// The icon with transparent space on its right, which keeps a button's text at that distance.
QIcon icon_with_trailing_gap(const QIcon& icon, int glyph_size, int gap_after = 6);

}  // namespace velmora::gui
