#pragma once

#include <QBoxLayout>
#include <QButtonGroup>
#include <QFrame>

#include "gui/icons/glyph_atlas.h"
#include "gui/theme/arrangement_memory.h"

namespace velmora::gui {

// How the menu and the page header present a page.
struct PageEntry {
  QString group;  // neighbours of one group stand under one caption
  QString title;
  QString subtitle;
  QIcon NavMenuIconSet::*icon = nullptr;
  bool offers_deep_think = false;  // whether the header shows its 深度思考 box
};

// The brand, the menu and the view and settings buttons, as a sidebar or as a bar across the top.
class NavigationBar : public QFrame {
  Q_OBJECT

public:
  explicit NavigationBar(NavigationLayout layout);

  // Pages are numbered from 0, in the order of these calls. Ctrl+1 chooses the first.
  void add_entry(const PageEntry& entry);
  void set_current(int page);
  void refresh_theme();

signals:
  void pageChosen(int page);
  void viewRequested(QWidget* anchor);
  void settingsRequested();

private:
  QBoxLayout* build_brand() const;
  QBoxLayout* build_footer_buttons();
  void open_group(const QString& group);

  bool sidebar_;
  NavMenuIconSet icons_;
  QBoxLayout* menu_;
  QButtonGroup buttons_;
  QString last_group_;
};

}  // namespace velmora::gui
