/*
 * Makes labels, box layouts, cards and buttons, with their sizes and style properties fixed in one
 * place. Rows and columns go through make_box(), and a card is a marked frame with a column in it.
 * Icons come in two kinds: a GlyphLabel asks its source for a new one at each paint and so follows
 * the mode, while a button's icon is drawn once, when the button is made.
 */
#include "gui/widgets/controls.h"

#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QPainter>
#include <QShortcut>
#include <QToolButton>

#include "gui/icons/glyph_atlas.h"
#include "gui/theme/spacing_scale.h"
#include "gui/theme/typeface.h"

namespace velmora::gui {
namespace {

QBoxLayout* make_box(QBoxLayout::Direction direction, QWidget* owner, int spacing, const QMargins& margins) {
  // With a null owner the layout belongs to nothing until the caller nests it in another one with
  // addLayout().
  auto* layout = new QBoxLayout(direction, owner);
  layout->setSpacing(spacing);
  layout->setContentsMargins(margins);
  return layout;
}

// The colours of text are the same in every mode, so a button's icon outlasts a change of appearance.
QIcon button_icon(const QString& icon_key, ButtonVariant variant) {
  const TintMode& mode = get_active_mode();
  if (variant == ButtonVariant::Primary) {
    QIcon icon = lucide_stroke_icon_with_gap(icon_key, mode.text_on_accent, 16, 4);
    // Without a Disabled pixmap Qt would grey the icon by itself; adding the same one keeps its
    // look. 16 for the glyph and 4 for the gap make the width of 20.
    icon.addPixmap(icon.pixmap(20, 16), QIcon::Disabled);
    return icon;
  }
  const QIcon glyph =
      lucide_stroke_icon(icon_key, variant == ButtonVariant::Ghost ? mode.text_muted : mode.text);
  QIcon icon = icon_with_trailing_gap(glyph, 16, 4);
  icon.addPixmap(icon_with_trailing_gap(faded_pixmap(glyph, 16), 16, 4).pixmap(20, 16), QIcon::Disabled);
  return icon;
}

}  // namespace

QLabel* make_label(const QString& text, const QString& object_name, Qt::Alignment alignment) {
  auto* label = new QLabel;
  label->setTextFormat(Qt::PlainText);
  label->setText(text);
  label->setObjectName(object_name);
  label->setAlignment(alignment);
  return label;
}

QBoxLayout* make_row(QWidget* owner, int spacing, const QMargins& margins) {
  return make_box(QBoxLayout::LeftToRight, owner, spacing, margins);
}

QBoxLayout* make_column(QWidget* owner, int spacing, const QMargins& margins) {
  return make_box(QBoxLayout::TopToBottom, owner, spacing, margins);
}

QBoxLayout* make_card(QFrame* frame, int spacing) {
  frame->setProperty("card", true);
  return make_column(frame, spacing, QMargins() + CARD_INNER_PADDING);
}

void cast_shadow(QWidget* widget) {
  auto* shadow = new QGraphicsDropShadowEffect(widget);
  shadow->setBlurRadius(16);
  shadow->setOffset(0, 4);
  shadow->setColor({0, 0, 0, 40});
  // The widget takes ownership of the effect, and deletes the one it had before, if any.
  widget->setGraphicsEffect(shadow);
}

QBoxLayout* make_card_heading(const QString& icon_key, const QString& title) {
  QBoxLayout* row = make_row(nullptr, 8);
  // The strut gives the row a least height, that of a Ghost button, so headings with and without
  // one line up.
  row->addStrut(TEXT_PANEL_HEADER_HEIGHT);
  row->addWidget(new GlyphLabel(icon_key, &TintMode::icon_text));
  row->addWidget(make_label(title, "cardTitle"), 1);
  return row;
}

GlyphLabel::GlyphLabel(Source source, int size) : source_(std::move(source)) {
  setFixedSize(size, size);
}

// The key, the member pointer and the size are copied into the source, which looks the colour up
// in whatever mode it is given later.
GlyphLabel::GlyphLabel(const QString& icon_key, QString TintMode::*color, int size)
    : GlyphLabel([=](const TintMode& mode) { return lucide_stroke_icon(icon_key, mode.*color, size); },
                 size) {}

void GlyphLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  source_(get_active_mode()).paint(&painter, rect());
}

ActionButton::ActionButton(const QString& text, const QString& icon_key, ButtonVariant variant)
    : QPushButton(text) {
  if (variant != ButtonVariant::Outline)
    setProperty("variant", variant == ButtonVariant::Primary ? "primary" : "ghost");
  if (!icon_key.isEmpty()) {
    setIcon(button_icon(icon_key, variant));
    setIconSize({20, 16});
  }
  apply_web_button_font(this, variant == ButtonVariant::Primary);
  setFixedHeight(variant == ButtonVariant::Ghost ? TEXT_PANEL_HEADER_HEIGHT : TEXT_PANEL_ACTION_ROW_HEIGHT);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::TabFocus);
}

void ActionButton::keyPressEvent(QKeyEvent* event) {
  // click() respects the disabled state, and the event stays accepted, so Enter does not go on to
  // a parent.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    click();
  } else {
    QPushButton::keyPressEvent(event);
  }
}

QAbstractButton* make_close_button(const QString& object_name, int size) {
  auto* button = new QToolButton;
  button->setObjectName(object_name);
  button->setAccessibleName("关闭");
  button->setIcon(lucide_stroke_icon("x", get_active_mode().text_muted));
  button->setIconSize({16, 16});
  button->setFixedSize(size, size);
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

void bind_start_keys(QPushButton* button) {
  auto* shortcut = new QShortcut(button);
  // Qt tells the main Return key from the keypad's Enter, so both are bound. The shortcut belongs
  // to the button but works from anywhere in its window.
  shortcut->setKeys({Qt::CTRL | Qt::Key_Return, Qt::CTRL | Qt::Key_Enter});
  QObject::connect(shortcut, &QShortcut::activated, button, &QPushButton::click);
  button->setToolTip("Ctrl+Enter");
}

}  // namespace velmora::gui
