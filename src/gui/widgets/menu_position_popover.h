#pragma once

#include <QFrame>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

#include "gui/widgets/option_cards.h"

namespace velmora::gui {

// The floating chooser of where the menu sits. It reports a choice and closes; it saves nothing.
class MenuPositionPopover : public QFrame {
  Q_OBJECT

public:
  explicit MenuPositionPopover(QWidget* parent = nullptr,
                               NavigationLayout nav_layout = NavigationLayout::Sidebar);

  void set_nav_layout(NavigationLayout layout) { chooser_->set_nav_layout(layout); }
  void set_accent(const QString& color) { chooser_->set_accent(color); }

  // Fades and slides in above or below `anchor`, flush with its left or right edge, and inside its window.
  void popup_near(const QWidget* anchor, bool above = true, bool align_end = false);

signals:
  void layoutChosen(NavigationLayout layout);

protected:
  void hideEvent(QHideEvent* event) override;

private:
  QPoint fit_in_window(QPoint position, const QWidget* anchor) const;

  LayoutChooser* chooser_;
  QParallelAnimationGroup opening_;
  QPropertyAnimation* slide_;
};

}  // namespace velmora::gui
