#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QStackedWidget>
#include <vector>

#include "gui/widgets/navigation_bar.h"
#include "gui/widgets/snippet_banner.h"

namespace velmora::gui {

// What the window shows once it has started: the navigation, and the current page between its header and the
// footer. It reports what the user asks for, and saves nothing.
class Workspace : public QWidget {
  Q_OBJECT

public:
  Workspace();

  // Takes ownership of `page`. The menu lists the pages in the order of these calls.
  void add_page(const PageEntry& entry, QWidget* page);
  void show_page(int page);

  NavigationLayout nav_layout() const { return nav_layout_; }
  void set_nav_layout(NavigationLayout layout);

  QCheckBox* deep_think_box() const { return deep_think_; }

  // The footer's quiet line about the language model; `details` is its tool tip.
  void set_model_status(bool ready, const QString& message, const QString& details);

  // Shows `message` in the banner.
  void announce(const QString& message) { banner_->show_success(message); }

  void refresh_theme();

signals:
  void viewRequested(QWidget* anchor);
  void settingsRequested();

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  QFrame* build_header();
  QFrame* build_footer();

  std::vector<PageEntry> entries_;
  NavigationLayout nav_layout_ = NavigationLayout::Sidebar;
  NavigationBar* sidebar_;
  NavigationBar* top_bar_;
  QLabel* title_;
  QLabel* subtitle_;
  QCheckBox* deep_think_;
  QStackedWidget* pages_;
  QFrame* model_dot_;
  QLabel* model_status_;
  SnippetBanner* banner_;
};

}  // namespace velmora::gui
