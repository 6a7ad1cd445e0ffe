#pragma once

#include <QBoxLayout>
#include <vector>

#include "gui/widgets/option_cards.h"
#include "gui/widgets/overlay.h"

namespace velmora::gui {

// The settings card over the window: the accent, the menu's position and the version. It reports each choice
// and stays open; it saves nothing. Left and Right choose the accent, Up and Down the position.
class SettingsDialog : public Overlay {
  Q_OBJECT

public:
  SettingsDialog(QWidget* parent, const QString& mode_id, NavigationLayout nav_layout);

  // These show a choice as selected, and emit nothing.
  void set_mode_id(const QString& mode_id);
  void set_nav_layout(NavigationLayout layout) { layout_chooser_->set_nav_layout(layout); }

signals:
  void themeChosen(const QString& mode_id);  // on the next pass of the event loop, when the press is over
  void layoutChosen(NavigationLayout layout);

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  QWidget* build_accent_row();
  void step_accent(int step);

  std::vector<ThemeOptionCard*> theme_cards_;
  LayoutChooser* layout_chooser_;
};

}  // namespace velmora::gui
