/*
 * Paints icons from geometry written in code. Each paint function describes its shapes in
 * fractions of the icon's side, and Sketch turns these into logical pixels for the painter that
 * make_icon() supplies. A stroke() or fill() stays in force until the next one, so the order of
 * calls within a paint function decides both the look of a shape and what lies on top. The public
 * functions pair a paint function with a colour and a size through painted().
 */
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "gui/icons/glyph_atlas.h"

namespace velmora::gui {
namespace {

constexpr QColor MUTED(0x71, 0x71, 0x7A);
constexpr QColor CHEVRON_GREY(0xB8, 0xC0, 0xCC);

QPen round_pen(const QColor& color, double width) {
  return {color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin};
}

QColor translucent(QColor color, int alpha) {
  color.setAlpha(alpha);
  return color;
}

// Draws in fractions of the icon's side. Pen widths and corner radii stay in pixels.
class Sketch {
public:
  Sketch(QPainter& painter, int size) : painter_(painter), size_(size) {}

  double size() const { return size_; }

  // These two choose how the shapes after them are drawn.
  Sketch& stroke(const QPen& pen) {
    painter_.setPen(pen);
    painter_.setBrush(Qt::NoBrush);
    return *this;
  }
  Sketch& fill(const QColor& color) {
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(color);
    return *this;
  }

  // The shape is scaled, not the painter, because a scaled painter would thicken the pen along
  // with it.
  void path(const QPainterPath& shape) { painter_.drawPath(QTransform::fromScale(size_, size_).map(shape)); }
  void line(QPointF from, QPointF to) { painter_.drawLine(from * size_, to * size_); }
  void box(const QRectF& rect, double radius) {
    painter_.drawRoundedRect(QRectF(rect.topLeft() * size_, rect.size() * size_), radius, radius);
  }
  void ellipse(QPointF center, double x_radius, double y_radius) {
    painter_.drawEllipse(center * size_, x_radius * size_, y_radius * size_);
  }
  void polygon(const QList<QPointF>& corners) {
    QPainterPath shape;
    shape.addPolygon(corners);
    // Closing the outline draws the edge from the last corner back to the first and joins it like
    // the others, so callers do not repeat the first corner.
    shape.closeSubpath();
    path(shape);
  }
  void chevron(QPointF first_end, QPointF tip, QPointF second_end) {
    line(first_end, tip);
    line(tip, second_end);
  }
  // Left-aligned lines of text, `gap` apart, each a share of `width` long.
  void text_lines(QPointF start, double width, double gap, std::initializer_list<double> shares) {
    for (const double share : shares) {
      line(start, start + QPointF(width * share, 0));
      start.ry() += gap;
    }
  }
  // A sheet whose top right corner is cut off, and the triangle under that cut.
  void sheet(const QRectF& body, double fold) {
    // Clockwise from the top left. For a body at (0.11, 0.17) that is 0.78 wide, with a fold of
    // 0.24, the cut runs from (0.65, 0.17) to (0.89, 0.41).
    polygon({body.topLeft(), body.topRight() - QPointF(fold, 0), body.topRight() + QPointF(0, fold),
             body.bottomRight(), body.bottomLeft()});
  }
  void dog_ear(const QRectF& body, double fold) {
    const QPointF corner = body.topRight();
    // The first two corners are the ends of the cut in sheet(), so both calls need the same `body`
    // and `fold`. The third lies inside the sheet, at (0.65, 0.41) in the example there.
    polygon({corner - QPointF(fold, 0), corner + QPointF(0, fold), corner + QPointF(-fold, fold)});
  }

private:
  QPainter& painter_;
  double size_;
};

// `sketch` refers to the painter of this one call. Capturing by reference is fine, since
// make_icon() has finished drawing when it returns.
QIcon painted(void (*paint)(Sketch&, const QColor&), const QColor& color, int size) {
  return make_icon(
      [&](QPainter& painter) {
        Sketch sketch(painter, size);
        paint(sketch, color);
      },
      size);
}

// The text is placed relative to the body: it starts 14% across, at 0.11 + 0.14 * 0.78 = 0.2192,
// and 36% down, at 0.17 + 0.36 * 0.72 = 0.4292. Whoever moves the body must work these numbers out
// again.
void paint_word(Sketch& sketch, const QColor& accent) {
  const QRectF body(0.11, 0.17, 0.78, 0.72);
  sketch.stroke({accent, 1.65}).sheet(body, 0.24);
  sketch.fill(translucent(accent, 96)).dog_ear(body, 0.24);
  sketch.stroke({MUTED, 1.05}).text_lines({0.2192, 0.4292}, 0.5616, 0.0936, {1, 0.76, 0.48});
}

void paint_text(Sketch& sketch, const QColor& accent) {
  sketch.fill(accent).box({0.1785, 0.2638, 0.11, 0.4824}, 2);
  sketch.stroke({accent, 1.35}).text_lines({0.3461, 0.3174}, 0.4707, 0.1139, {1, 0.82, 0.58, 0.42});
}

void paint_gear(Sketch& sketch, const QColor& accent) {
  constexpr int teeth = 10;
  QList<QPointF> corners;
  // The 20 corners lie 18 degrees apart and alternate between the outer and the inner radius. Sine
  // for x and minus cosine for y start at the top and go clockwise: corner 0 is (0.5, 0.16), and
  // corner 5 is (0.71, 0.5).
  for (int corner = 0; corner < 2 * teeth; ++corner) {
    const double angle = corner * std::numbers::pi / teeth;
    const double radius = corner % 2 == 0 ? 0.34 : 0.21;
    corners << QPointF(0.5 + radius * std::sin(angle), 0.5 - radius * std::cos(angle));
  }
  sketch.stroke({accent, 1.5}).polygon(corners);
  // Still under the stroke set for the teeth, so the hub is a ring and not a disc.
  sketch.ellipse({0.5, 0.5}, 0.12, 0.12);
}

void paint_eye(Sketch& sketch, const QColor& accent) {
  sketch.stroke({accent, 1.45}).ellipse({0.5, 0.5}, 0.36, 0.18);
  sketch.fill(accent).ellipse({0.5, 0.5}, 0.11, 0.11);
}

// The mirror image of the right chevron about the middle of the icon, as 0.402 + 0.598 = 1. A
// change to one needs the same change to the other.
void paint_chevron_left(Sketch& sketch, const QColor& color) {
  sketch.stroke({color, 1.45}).chevron({0.598, 0.22}, {0.402, 0.5}, {0.598, 0.78});
}

void paint_chevron_right(Sketch& sketch, const QColor& color) {
  sketch.stroke({color, 1.45}).chevron({0.402, 0.22}, {0.598, 0.5}, {0.402, 0.78});
}

void paint_doc_open(Sketch& sketch, const QColor& accent) {
  sketch.stroke({accent, 1.45}).sheet({0.1, 0.15, 0.68, 0.72}, 0.18);
  // The sheet ends at 0.1 + 0.68 = 0.78, so the arrowhead, which starts at 0.795, stands clear to
  // its right.
  sketch.stroke({accent, 1.6}).chevron({0.795, 0.41}, {0.945, 0.51}, {0.795, 0.61});
}

void paint_history(Sketch& sketch, const QColor& accent) {
  // With a width of 1 the shares are fractions of the whole side: the first line runs from 0.2 to
  // 0.86.
  sketch.stroke({accent, 1.25}).text_lines({0.2, 0.296}, 1, 0.136, {0.66, 0.552, 0.624, 0.444});
}

void paint_review_contract(Sketch& sketch, const QColor& accent) {
  sketch.stroke({accent, 1.35}).sheet({0.1, 0.18, 0.42, 0.52}, 0.12);
  sketch.stroke({MUTED, 1.0}).text_lines({0.1588, 0.3568}, 0.42, 0.0832, {1, 0.62});
  // The box begins at 0.3436, left of the sheet's right edge at 0.52. It is not filled, so the
  // sheet's lines stay visible where the two overlap.
  sketch.stroke({accent, 1.25}).box({0.3436, 0.16, 0.5964, 0.44}, 4);
  sketch.stroke({accent, 1.15}).text_lines({0.427096, 0.3272}, 0.5964, 0.0968, {0.68, 0.48});
}

void paint_play_text(Sketch& sketch, const QColor& accent) {
  sketch.stroke({accent, 1.35}).polygon({{0.2, 0.34}, {0.489, 0.51}, {0.2, 0.68}});
  sketch.stroke({MUTED, 1.05}).text_lines({0.557, 0.3}, 0.323, 0.13, {1, 0.72, 0.55});
}

void paint_home(Sketch& sketch, const QColor& accent) {
  // Walls and roof are one outline, and the closing edge from the last corner to the first is the
  // floor.
  sketch.stroke({accent, 1.45})
      .polygon({{0.24, 0.72}, {0.24, 0.48}, {0.5, 0.28}, {0.76, 0.48}, {0.76, 0.72}});
  sketch.box({0.41, 0.52, 0.18, 0.22}, 0);
}

void paint_panel_sidebar(Sketch& sketch, const QColor& accent) {
  sketch.fill(accent).box({0.12, 0.12, 0.22, 0.76}, 3);
  sketch.fill(translucent(accent, 55)).box({0.4, 0.2, 0.48, 0.68}, 3);
}

void paint_panel_top(Sketch& sketch, const QColor& accent) {
  sketch.stroke({accent, 1.35}).box({0.12, 0.12, 0.76, 0.22}, 2);
  sketch.stroke({MUTED, 1.0}).box({0.12, 0.44, 0.76, 0.5}, 2);
}

void paint_search(Sketch& sketch, const QColor& color) {
  sketch.stroke({color, 1.35}).ellipse({0.42, 0.42}, 0.22, 0.22);
  // The handle starts just outside the ring: (0.5784, 0.5784) is 0.224 from the centre, against a
  // radius of 0.22.
  sketch.line({0.5784, 0.5784}, {0.78, 0.78});
}

void paint_cloud_upload(Sketch& sketch, const QColor& accent) {
  QPainterPath cloud({0.22, 0.55});
  cloud.cubicTo(0.14, 0.55, 0.12, 0.38, 0.28, 0.34);
  cloud.cubicTo(0.32, 0.18, 0.55, 0.16, 0.62, 0.30);
  cloud.cubicTo(0.78, 0.26, 0.90, 0.40, 0.82, 0.55);
  cloud.lineTo(0.22, 0.55);
  // The width grows with the icon but does not fall below 1.4, the value at size 20; at 24 it is
  // 1.68. The shaft and arrowhead below keep this pen.
  sketch.stroke(round_pen(accent, std::max(sketch.size() * 0.07, 1.4))).path(cloud);
  sketch.line({0.5, 0.42}, {0.5, 0.78});
  sketch.chevron({0.38, 0.54}, {0.5, 0.42}, {0.62, 0.54});
}

void paint_selected_file_chip(Sketch& sketch, const QColor& accent) {
  const QRectF body(0.21, 0.14, 0.58, 0.72);
  // The outline has its minimum width up to size 16, and the text lines further down have theirs
  // up to size 20, so small icons stay legible.
  sketch.stroke(round_pen(accent, std::max(sketch.size() * 0.075, 1.2))).sheet(body, 0.1624);
  sketch.fill(translucent(accent, 96)).dog_ear(body, 0.1624);
  sketch.stroke(round_pen(accent, std::max(sketch.size() * 0.05, 1.0)))
      .text_lines({0.3144, 0.4136}, 0.3712, 0.1008, {1, 0.78, 0.52});
}

void paint_lock(Sketch& sketch, const QColor& accent) {
  QPainterPath shackle({0.34, 0.48});
  // Angles count counter-clockwise from three o'clock, so the arc starts at the left, at (0.34,
  // 0.38), and passes over the top to (0.66, 0.38). arcTo() first joins the current point to the
  // start of the arc, which draws the left leg from inside the body.
  shackle.arcTo({0.34, 0.22, 0.32, 0.32}, 180, -180);
  sketch.stroke(round_pen(accent, std::max(sketch.size() * 0.08, 1.2))).box({0.28, 0.46, 0.44, 0.36}, 2);
  sketch.path(shackle);
}

}  // namespace

QIcon search_icon(int size) {
  return painted(paint_search, MUTED, size);
}

QIcon cloud_upload_icon(const QColor& accent, int size) {
  return painted(paint_cloud_upload, accent, size);
}

QIcon selected_file_chip_icon(const QColor& accent, int size) {
  return painted(paint_selected_file_chip, accent, size);
}

QIcon lock_icon(const QColor& accent, int size) {
  return painted(paint_lock, accent, size);
}

// Designated initializers must follow the order in which the struct declares its fields. The
// chevrons take a fixed grey and do not change with the accent.
SidebarIconSet sidebar_icon_set(const QColor& accent) {
  return {
      .word = painted(paint_word, accent, 24),
      .text = painted(paint_text, accent, 24),
      .gear = painted(paint_gear, accent, 24),
      .eye = painted(paint_eye, accent, 22),
      .chevron_left = painted(paint_chevron_left, CHEVRON_GREY, 20),
      .chevron_right = painted(paint_chevron_right, CHEVRON_GREY, 20),
      .doc_open = painted(paint_doc_open, accent, 22),
      .history = painted(paint_history, accent, 22),
      .review_contract = painted(paint_review_contract, accent, 22),
      .play_text = painted(paint_play_text, accent, 22),
      .home = painted(paint_home, accent, 22),
      .panel_sidebar = painted(paint_panel_sidebar, accent, 22),
      .panel_top = painted(paint_panel_top, accent, 22),
  };
}

}  // namespace velmora::gui
