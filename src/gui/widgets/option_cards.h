// The tiles with which the user chooses an accent or a navigation layout. A card only reports a press: its
// owner decides which card is selected, and in which accent that shows.
#pragma once

#include <QFrame>
#include <QLabel>

#include "gui/theme/arrangement_memory.h"

namespace velmora::gui {

class OptionCard : public QFrame {
  Q_OBJECT

public:
  bool selected() const { return selected_; }
  void set_selected(bool selected);
  void set_accent(const QString& color);

signals:
  void clicked();  // on the press of the left button

protected:
  OptionCard(const QString& object_name, QString accent);

  const QString& accent() const { return accent_; }
  void mousePressEvent(QMouseEvent* event) override;

private:
  virtual void apply_chrome() = 0;

  bool selected_ = false;
  QString accent_;
};

// An accent's swatch above its short name.
class ThemeOptionCard final : public OptionCard {
  Q_OBJECT

public:
  explicit ThemeOptionCard(const WebAccentTokens& option);

  const QString& mode_id() const { return mode_id_; }

private:
  void apply_chrome() override;

  QString mode_id_;
};

// A layout's icon and title, its description unless the card is compact, and a check mark.
class LayoutOptionCard final : public OptionCard {
  Q_OBJECT

public:
  LayoutOptionCard(NavigationLayout layout, bool compact);

private:
  void apply_chrome() override;

  QString icon_key_;
  QLabel* icon_;
  QLabel* check_;
};

// The cards of both layouts, side by side or, when compact, one above the other. A press selects the card.
class LayoutChooser : public QWidget {
  Q_OBJECT

public:
  explicit LayoutChooser(bool compact);

  void set_nav_layout(NavigationLayout layout);
  void set_accent(const QString& color);
  // Selects the layout and reports it, as a press on its card does.
  void choose(NavigationLayout layout);

signals:
  void layoutChosen(NavigationLayout layout);  // also when it was selected already

private:
  std::map<NavigationLayout, LayoutOptionCard*> cards_;
};

}  // namespace velmora::gui
