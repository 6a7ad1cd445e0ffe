// The small things that pages are built of. Their look comes from the style sheet.
#pragma once

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <functional>

#include "gui/theme/tint_catalog.h"

namespace velmora::gui {

// Never renders markup, whatever text it is given later.
QLabel* make_label(const QString& text, const QString& object_name,
                   Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

// Box layouts without the style's own margins and spacing, installed on `owner` if there is one.
QBoxLayout* make_row(QWidget* owner, int spacing, const QMargins& margins = {});
QBoxLayout* make_column(QWidget* owner, int spacing, const QMargins& margins = {});

// Gives `frame` the look of a card, and returns the column inside it.
QBoxLayout* make_card(QFrame* frame, int spacing = 12);

// For what floats above a page.
void cast_shadow(QWidget* widget);

// A card's first row: an outline icon and a title. What is added to it stands at the right.
QBoxLayout* make_card_heading(const QString& icon_key, const QString& title);

// Shows an icon that is drawn for the active mode whenever it is painted.
class GlyphLabel : public QWidget {
public:
  using Source = std::function<QIcon(const TintMode&)>;

  GlyphLabel(Source source, int size);
  // An outline icon in one of the mode's colours: GlyphLabel("info", &TintMode::primary).
  GlyphLabel(const QString& icon_key, QString TintMode::*color, int size = 16);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  Source source_;
};

enum class ButtonVariant { Outline, Primary, Ghost };

// A page's button, with an outline icon before its text unless `icon_key` is empty. Enter presses it, as
// Space does; a click leaves the focus where it was.
class ActionButton : public QPushButton {
public:
  ActionButton(const QString& text, const QString& icon_key, ButtonVariant variant = ButtonVariant::Outline);

protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// The × in the corner of a card or sheet, `size` wide and high.
QAbstractButton* make_close_button(const QString& object_name, int size);

// Lets Ctrl+Enter press the button that starts a page's job.
void bind_start_keys(QPushButton* button);

}  // namespace velmora::gui
