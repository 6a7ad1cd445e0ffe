/*
 * Assembles the main view from two navigation bars, a header, a stack of pages and a footer. Both
 * bars get every entry, the current page and theme changes, though only one is visible, so
 * switching the layout merely swaps their visibility. A page number is an index into both entries_
 * and pages_. A choice in either bar leads to show_page(), while requests for the view menu and
 * the settings are passed on as signals.
 */
#include "gui/widgets/workspace.h"

#include "gui/theme/build_facts.h"
#include "gui/theme/spacing_scale.h"
#include "gui/theme/style_sheet.h"
#include "gui/widgets/controls.h"
#include "gui/widgets/plain_tool_tip.h"

namespace velmora::gui {

// Most widgets start without a parent and get one from the layout that takes them. The banner is a
// direct child outside the layouts, so resizeEvent() has to place it.
Workspace::Workspace()
    : sidebar_(new NavigationBar(NavigationLayout::Sidebar)),
      top_bar_(new NavigationBar(NavigationLayout::MenuFocus)),
      title_(make_label({}, "pageTitle")),
      subtitle_(make_label({}, "pageSubtitle")),
      deep_think_(new QCheckBox("深度思考")),
      pages_(new QStackedWidget),
      model_dot_(new QFrame),
      model_status_(make_label({}, "modelStatus")),
      banner_(new SnippetBanner(this)) {
  QBoxLayout* row = make_row(this, 0);
  QBoxLayout* column = make_column(nullptr, 0);
  row->addWidget(sidebar_);
  row->addLayout(column, 1);
  column->addWidget(top_bar_);

  // A side sheet covers this, and leaves the navigation within reach.
  auto* content = new QWidget;
  content->setObjectName("mainContentColumn");
  column->addWidget(content, 1);
  QBoxLayout* content_column = make_column(content, 0);
  content_column->addWidget(build_header());
  content_column->addWidget(pages_, 1);
  content_column->addSpacing(CONTENT_FOOTER_GAP);
  content_column->addWidget(build_footer());

  for (NavigationBar* bar : {sidebar_, top_bar_}) {
    connect(bar, &NavigationBar::pageChosen, this, &Workspace::show_page);
    connect(bar, &NavigationBar::viewRequested, this, &Workspace::viewRequested);
    connect(bar, &NavigationBar::settingsRequested, this, &Workspace::settingsRequested);
  }
  // Hides the bar that the default layout does not use; until then neither has been hidden.
  set_nav_layout(nav_layout_);
}

QFrame* Workspace::build_header() {
  deep_think_->setObjectName("deepThinkBox");
  deep_think_->setToolTip("让大模型先思考再作答：更细致，但更慢");
  deep_think_->setCursor(Qt::PointingHandCursor);
  // Reachable with Tab, but a click does not take the keyboard focus away from the page.
  deep_think_->setFocusPolicy(Qt::TabFocus);

  QBoxLayout* titles = make_column(nullptr, PAGE_HEADER_TITLE_SPACING);
  // Equal stretches above and below keep the two lines centred in the fixed height.
  titles->addStretch(1);
  titles->addWidget(title_);
  titles->addWidget(subtitle_);
  titles->addStretch(1);

  auto* header = new QFrame;
  header->setObjectName("pageHeader");
  header->setFixedHeight(PAGE_HEADER_HEIGHT);
  QBoxLayout* row = make_row(header, CARD_SPACING, PAGE_HEADER_H_MARGINS);
  row->addLayout(titles, 1);
  row->addWidget(deep_think_);
  return header;
}

QFrame* Workspace::build_footer() {
  model_dot_->setObjectName("modelStatusDot");
  model_dot_->setFixedSize(8, 8);
  auto* footer = new QFrame;
  footer->setObjectName("windowFooter");
  QBoxLayout* row = make_row(footer, 8, FOOTER_MARGINS);
  row->addWidget(model_dot_);
  row->addWidget(model_status_);
  row->addStretch(1);
  row->addWidget(make_label(APP_FOOTER, "footerText"));
  return footer;
}

void Workspace::add_page(const PageEntry& entry, QWidget* page) {
  // The entry and the page have to be added together, since show_page() uses one index for both.
  // The stack makes its first page current by itself, but the header stays blank until show_page()
  // runs.
  entries_.push_back(entry);
  pages_->addWidget(page);
  for (NavigationBar* bar : {sidebar_, top_bar_}) bar->add_entry(entry);
}

void Workspace::show_page(int page) {
  for (NavigationBar* bar : {sidebar_, top_bar_}) bar->set_current(page);
  // `page` has to be the index of an added page; at() throws for any other.
  title_->setText(entries_.at(page).title);
  subtitle_->setText(entries_.at(page).subtitle);
  pages_->setCurrentIndex(page);
  deep_think_->setVisible(entries_.at(page).offers_deep_think);
  // Keys then go to the new page rather than to the bar that was used to choose it.
  pages_->currentWidget()->setFocus();
}

void Workspace::set_nav_layout(NavigationLayout layout) {
  nav_layout_ = layout;
  sidebar_->setVisible(layout == NavigationLayout::Sidebar);
  top_bar_->setVisible(layout == NavigationLayout::MenuFocus);
}

void Workspace::set_model_status(bool ready, const QString& message, const QString& details) {
  set_style_property(model_dot_, "ready", ready);
  model_status_->setText(message);
  model_status_->setToolTip(plain_tool_tip(details));
}

void Workspace::refresh_theme() {
  for (NavigationBar* bar : {sidebar_, top_bar_}) bar->refresh_theme();
}

void Workspace::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // No layout moves the banner, so it is placed again whenever the size changes.
  banner_->reposition();
}

}  // namespace velmora::gui
