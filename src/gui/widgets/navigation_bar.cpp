/*
 * Builds the navigation as a column or as a row, depending on the layout given to the constructor,
 * which also settles sizes, margins and how groups are set apart. add_entry then fills the menu
 * one page at a time and registers each button in an exclusive group under its page number. A
 * click leaves the bar as pageChosen with that number. The footer buttons only emit requests, so
 * what they open is up to the listener.
 */
#include "gui/widgets/navigation_bar.h"

#include "gui/theme/build_facts.h"
#include "gui/theme/spacing_scale.h"
#include "gui/widgets/controls.h"
#include "gui/widgets/rail_button.h"

namespace velmora::gui {
namespace {

constexpr int LOGO_SIZE = 32;
constexpr int CHIP_GAP = 6;

int chip_size(bool sidebar) {
  return sidebar ? 28 : 24;
}

}  // namespace

// The initializers of icons_ and menu_ read sidebar_, so it must stay declared before them.
NavigationBar::NavigationBar(NavigationLayout layout)
    : sidebar_(layout == NavigationLayout::Sidebar),
      icons_(nav_menu_icon_set(chip_size(sidebar_))),
      menu_(sidebar_ ? make_column(nullptr, 4) : make_row(nullptr, 4)) {
  setObjectName(sidebar_ ? "sidebar" : "topNav");
  if (sidebar_) {
    setFixedWidth(SIDEBAR_WIDTH_FULL);
  } else {
    setFixedHeight(TOP_NAV_HEIGHT);
  }
  QBoxLayout* box =
      sidebar_ ? make_column(this, 0, SIDEBAR_CONTENT_MARGINS) : make_row(this, 28, TOPNAV_CONTENT_MARGINS);
  // The menu's layout is placed while still empty, and add_entry fills it later. The stretch after
  // it keeps the footer buttons at the far end.
  box->addLayout(build_brand());
  box->addLayout(menu_);
  box->addStretch(1);
  box->addLayout(build_footer_buttons());
  connect(&buttons_, &QButtonGroup::idClicked, this, &NavigationBar::pageChosen);
}

QBoxLayout* NavigationBar::build_brand() const {
  QBoxLayout* names = make_column(nullptr, 0);
  // The equal stretches at both ends centre the two lines against the logo.
  names->addStretch(1);
  names->addWidget(make_label(APP_NAME, "brandName"));
  names->addWidget(make_label(APP_VERSION_EDITION_LABEL, "brandEdition"));
  names->addStretch(1);

  QBoxLayout* brand = make_row(nullptr, 10, sidebar_ ? SIDEBAR_BRAND_MARGINS : QMargins());
  brand->addWidget(new GlyphLabel(
      [](const TintMode& mode) { return application_icon(mode.primary, LOGO_SIZE); }, LOGO_SIZE));
  brand->addLayout(names);
  return brand;
}

QBoxLayout* NavigationBar::build_footer_buttons() {
  auto* view = new SidebarFooterButton("视图", sidebar_ ? "panel_left" : "panel_top");
  view->setToolTip("菜单位置");
  // The button sends itself along, so that the receiver has a widget to place its popup by.
  connect(view, &QPushButton::clicked, this, [this, view] { emit viewRequested(view); });

  auto* settings = new SidebarFooterButton("设置", "settings");
  settings->setShortcut(Qt::CTRL | Qt::Key_Comma);
  settings->setToolTip("设置（Ctrl+,）");
  connect(settings, &QPushButton::clicked, this, &NavigationBar::settingsRequested);

  QBoxLayout* row = make_row(nullptr, 4);
  for (QPushButton* button : {view, settings}) {
    button->setCursor(Qt::PointingHandCursor);
    row->addWidget(button);
  }
  return row;
}

void NavigationBar::open_group(const QString& group) {
  // Read before anything is added: the first group gets no gap or divider ahead of it. The top bar
  // shows no captions, only dividers between groups.
  const bool first = menu_->isEmpty();
  last_group_ = group;
  if (sidebar_) {
    if (!first) menu_->addSpacing(14);
    menu_->addWidget(make_label(group, "navGroupCaption"));
  } else if (!first) {
    auto* divider = new QFrame;
    divider->setObjectName("navGroupDivider");
    divider->setFixedSize(17, 20);
    menu_->addWidget(divider);
  }
}

void NavigationBar::add_entry(const PageEntry& entry) {
  // Only the previous entry's group is compared, so entries of groups A, B, A open three groups.
  if (entry.group != last_group_) open_group(entry.group);
  // The count so far is the new page's number: the third entry gets 2 and the shortcut Ctrl+3.
  const int page = static_cast<int>(buttons_.buttons().size());
  const int size = chip_size(sidebar_);
  const QString shortcut = QString("Ctrl+%1").arg(page + 1);

  auto* button = new RailButton(entry.title);
  button->setCheckable(true);
  button->setCursor(Qt::PointingHandCursor);
  button->setIcon(icon_with_trailing_gap(icons_.*entry.icon, size, CHIP_GAP));
  // The width includes the gap drawn into the icon, or the icon would be scaled down to fit: 34 by
  // 28 in the sidebar.
  button->setIconSize({size + CHIP_GAP, size});
  button->setShortcut(shortcut);
  button->setToolTip(entry.title + "（" + shortcut + "）");
  button->set_active_dot_color(get_active_mode().primary);
  buttons_.addButton(button, page);
  menu_->addWidget(button);
}

// `page` must be a number that add_entry has given out, since button() returns null for others.
// Checking a button in code does not emit idClicked, so pageChosen stays silent, and the exclusive
// group unchecks the button before it.
void NavigationBar::set_current(int page) {
  buttons_.button(page)->setChecked(true);
}

void NavigationBar::refresh_theme() {
  // Each button is given its dot colour as a value, so a new theme has to be handed to all of them
  // again.
  for (RailButton* button : findChildren<RailButton*>())
    button->set_active_dot_color(get_active_mode().primary);
  for (SidebarFooterButton* button : findChildren<SidebarFooterButton*>()) button->refresh_theme();
}

}  // namespace velmora::gui
