/*
 * Clickable cards for accents and layouts, and the chooser that joins the two layout cards. The
 * base class keeps the selected flag and the accent, and calls apply_chrome after either changes,
 * where each kind of card turns them into its look. A press travels from the card as clicked to
 * LayoutChooser::choose, which selects first and reports afterwards. Theme cards have no such
 * chooser here, so their owner must call set_selected.
 */
#include "gui/widgets/option_cards.h"

#include <QMouseEvent>

#include "gui/icons/glyph_atlas.h"
#include "gui/theme/style_sheet.h"
#include "gui/widgets/controls.h"

namespace velmora::gui {
namespace {

constexpr int SWATCH_DIAMETER = 24;

QIcon swatch_dot(const QColor& color, bool selected) {
  return make_icon(
      [&](QPainter& painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(0, 0, SWATCH_DIAMETER, SWATCH_DIAMETER);
        if (!selected) return;
        painter.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The tick is two strokes that meet at (10, 14). Its points are fixed for a square of 24,
        // so they must change along with SWATCH_DIAMETER.
        painter.drawLine(8, 12, 10, 14);
        painter.drawLine(10, 14, 15, 9);
      },
      SWATCH_DIAMETER);
}

// "云纸白 · 翡翠绿" gives "翡翠绿".
QString short_label(const QString& label) {
  // section() from index 1 keeps everything after the first separator, so "A · B · C" gives "B ·
  // C".
  return label.contains(" · ") ? label.section(" · ", 1) : label;
}

}  // namespace

// apply_chrome is not called here, because a virtual call in a base constructor does not reach the
// derived class.
OptionCard::OptionCard(const QString& object_name, QString accent) : accent_(std::move(accent)) {
  setObjectName(object_name);
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void OptionCard::set_selected(bool selected) {
  // The flag must be stored before apply_chrome, which reads it. The property lets style sheet
  // rules tell a selected card from the rest.
  selected_ = selected;
  set_style_property(this, "selected", selected);
  apply_chrome();
}

void OptionCard::set_accent(const QString& color) {
  accent_ = color;
  apply_chrome();
}

void OptionCard::mousePressEvent(QMouseEvent* event) {
  // The base handler, which would ignore the event, is not called. The press therefore stays with
  // the card and does not go on to its parent.
  if (event->button() == Qt::LeftButton) emit clicked();
}

ThemeOptionCard::ThemeOptionCard(const WebAccentTokens& option)
    : OptionCard("themeOptionCard", option.swatch), mode_id_(option.mode_id) {
  // The swatch is copied, since `option` is only a reference for the length of the constructor.
  // selected() is read at each drawing, so the tick follows the card's state.
  auto* dot = new GlyphLabel(
      [this, swatch = option.swatch](const TintMode&) { return swatch_dot(swatch, selected()); },
      SWATCH_DIAMETER);
  dot->setObjectName("themeSwatchDot");
  QBoxLayout* column = make_column(this, 8, {10, 14, 10, 12});
  column->addWidget(dot, 0, Qt::AlignHCenter);
  column->addWidget(make_label(short_label(option.label), "themeOptionLabel", Qt::AlignHCenter));
  setAccessibleName(short_label(option.label));
}

// A card can show another accent than the active one, so the selected look is its own sheet.
void ThemeOptionCard::apply_chrome() {
  // An empty sheet gives the border back to the rules inherited from outside.
  setStyleSheet(selected() ? QString("QFrame#themeOptionCard { border-color: %1; }").arg(accent())
                           : QString());
}

LayoutOptionCard::LayoutOptionCard(NavigationLayout layout, bool compact)
    : OptionCard("layoutOptionCard", get_active_mode().primary),
      icon_key_(layout == NavigationLayout::Sidebar ? "panel_left" : "panel_top"),
      icon_(make_label({}, "layoutOptionIcon", Qt::AlignCenter)),
      check_(make_label({}, "layoutOptionCheck", Qt::AlignCenter)) {
  const bool sidebar = layout == NavigationLayout::Sidebar;
  setProperty("compact", compact);
  setAccessibleName(sidebar ? "侧边导航" : "顶部导航");
  icon_->setFixedSize(16, 16);
  check_->setFixedSize(14, 14);

  QBoxLayout* texts = make_column(nullptr, 2);
  texts->addWidget(make_label(accessibleName(), "layoutOptionTitle"));
  if (!compact) {
    QLabel* description = make_label(sidebar ? "菜单固定在左侧，适合宽屏" : "菜单横排在顶部，内容区更宽",
                                     "layoutOptionDesc", Qt::AlignLeft | Qt::AlignTop);
    description->setWordWrap(true);
    texts->addWidget(description, 1);
  }
  QBoxLayout* row = make_row(this, 10, compact ? QMargins(12, 10, 12, 10) : QMargins(12, 12, 12, 12));
  row->addWidget(icon_);
  row->addLayout(texts, 1);
  row->addWidget(check_);
  // Last, once both labels exist: without it the icon would stay blank until the first selection
  // or accent change.
  apply_chrome();
}

void LayoutOptionCard::apply_chrome() {
  const TintMode& mode = get_active_mode();
  icon_->setPixmap(lucide_stroke_icon(icon_key_, selected() ? accent() : mode.text_subtle).pixmap(16, 16));
  // The mark keeps its room, or the description would wrap anew with each choice.
  check_->setPixmap(selected() ? lucide_stroke_icon("check", accent(), 14).pixmap(14, 14) : QPixmap());
  // The accent also tints the background, at an opacity of 0.14 in light modes and 0.2 in dark
  // ones.
  setStyleSheet(selected() ? QString("QFrame#layoutOptionCard { border-color: %1; background: %2; }")
                                 .arg(accent(), color_rgba(accent(), mode.is_light ? 0.14 : 0.2))
                           : QString());
}

LayoutChooser::LayoutChooser(bool compact) {
  QBoxLayout* box = compact ? make_column(this, 6) : make_row(this, 10);
  for (const NavigationLayout layout : {NavigationLayout::Sidebar, NavigationLayout::MenuFocus}) {
    auto* card = new LayoutOptionCard(layout, compact);
    cards_[layout] = card;
    box->addWidget(card, 1);
    // A card's signal does not say which card it was, so the lambda carries the layout by value.
    connect(card, &OptionCard::clicked, this, [this, layout] { choose(layout); });
  }
}

void LayoutChooser::choose(NavigationLayout layout) {
  // Selected before the signal, so that a listener already finds the cards in their new state.
  set_nav_layout(layout);
  emit layoutChosen(layout);
}

void LayoutChooser::set_nav_layout(NavigationLayout layout) {
  // Every card is told, so the one selected before is cleared in the same pass.
  for (const auto& [shown, card] : cards_) card->set_selected(shown == layout);
}

void LayoutChooser::set_accent(const QString& color) {
  // Unselected cards store the colour too, and show it once they are selected.
  for (const auto& [shown, card] : cards_) card->set_accent(color);
}

}  // namespace velmora::gui
