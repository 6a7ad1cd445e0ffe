/*
 * Everything visible here follows from one number, openness_, which runs from 0 to 1. The slide
 * animation writes it, place_panel() turns it into the panel's position, and paintEvent() into the
 * strength of the dimming. One sheet is refilled again and again: the setters swap the widgets in
 * its icon, body and footer layouts, and open_over() moves it onto a host and slides it in. The
 * user's ways of closing it go through close_drawer(), whose slide back to 0 ends in reject().
 */
#include "gui/records/side_sheet.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

#include "gui/records/record_cells.h"
#include "gui/theme/spacing_scale.h"

namespace velmora::gui {
namespace {

constexpr double MASK_OPACITY = 0.45;

// Later, since one of the old widgets may be the button whose click led here.
void replace_widgets(QBoxLayout* layout, const QWidgetList& widgets) {
  // takeAt() hands the item over, so it must be freed here, and gives null once the layout is
  // empty. Every item must hold a widget: for a stretch or a nested layout widget() would be null.
  while (const std::unique_ptr<QLayoutItem> item{layout->takeAt(0)}) {
    // Deletion waits for the event loop, and until then the old widget would stay visible among
    // the new ones.
    item->widget()->hide();
    item->widget()->deleteLater();
  }
  for (QWidget* widget : widgets) layout->addWidget(widget);
}

}  // namespace

SideSheet::SideSheet(QWidget* host)
    : Overlay(host),
      panel_(new QFrame(this)),
      title_(new ClippedPathCaption),
      subtitle_(make_label({}, "sideSheetSubtitle")),
      icon_slot_(make_row(nullptr, 0)),
      body_(make_column(nullptr, 0)),
      buttons_(make_row(nullptr, ACTION_BAR_SPACING)) {
  setParent(host);
  setObjectName("sideSheet");
  panel_->setObjectName("sideSheetPanel");
  auto* footer = new QFrame;
  footer->setObjectName("sideSheetFooter");
  QBoxLayout* footer_row = make_row(footer, 0, {24, 14, 24, 14});
  footer_row->addStretch(1);
  footer_row->addLayout(buttons_);

  QBoxLayout* column = make_column(panel_, 0);
  column->addWidget(build_header());
  column->addLayout(body_, 1);
  column->addWidget(footer);

  slide_.setDuration(SIDE_SHEET_SLIDE_MS);
  slide_.setEasingCurve(QEasingCurve::OutCubic);
  connect(&slide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    openness_ = value.toDouble();
    place_panel();
  });
  connect(&slide_, &QVariantAnimation::finished, this, [this] {
    // Both directions finish here, so the end value tells them apart. stop() does not emit
    // finished(), so a slide that is cut short never rejects.
    if (slide_.endValue().toDouble() == 0) reject();
  });
  double_click_guard_.setSingleShot(true);
  connect(&double_click_guard_, &QTimer::timeout, this,
          [this] { panel_->setAttribute(Qt::WA_TransparentForMouseEvents, false); });
  connect(this, &Overlay::finished, this, &SideSheet::closed);
}

QFrame* SideSheet::build_header() {
  title_->setObjectName("sideSheetTitle");
  title_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  title_->setFixedHeight(24);
  subtitle_->setWordWrap(true);
  subtitle_->setTextInteractionFlags(Qt::TextSelectableByMouse);

  QAbstractButton* close = make_close_button("sideSheetClose", 24);
  close->setAccessibleName("关闭详情");
  connect(close, &QAbstractButton::clicked, this, [this] { close_drawer(); });

  QBoxLayout* first_line = make_row(nullptr, 8);
  first_line->addWidget(title_, 1);
  first_line->addWidget(close);
  QBoxLayout* titles = make_column(nullptr, 0);
  titles->addLayout(first_line);
  titles->addWidget(subtitle_);

  auto* header = new QFrame;
  header->setObjectName("sideSheetHeader");
  header->setMinimumHeight(PAGE_HEADER_HEIGHT);
  QBoxLayout* row = make_row(header, 12, {24, 10, 16, 10});
  row->addLayout(icon_slot_);
  row->addLayout(titles, 1);
  return header;
}

void SideSheet::set_header(const QString& title, const QString& subtitle, const GlyphLabel::Source& icon) {
  setAccessibleName(title);
  title_->set_full_text(title);
  subtitle_->setText(subtitle);
  replace_widgets(icon_slot_, {new GlyphLabel(icon, RECORD_CHIP_SIZE)});
}

void SideSheet::set_content(QWidget* content) {
  replace_widgets(body_, {content});
}

void SideSheet::set_footer_buttons(const QWidgetList& buttons) {
  replace_widgets(buttons_, buttons);
}

void SideSheet::open_over(QWidget* host) {
  if (parentWidget() != host) setParent(host);
  // A sheet that is still visible keeps its openness and slides on from there. A change of host
  // has just hidden it, so it starts from 0.
  if (isHidden()) openness_ = 0;
  // A button that slides under the pointer must not take the second half of a double click.
  panel_->setAttribute(Qt::WA_TransparentForMouseEvents);
  double_click_guard_.start(QApplication::doubleClickInterval());
  slide_to(1);
  open();
  place_panel();
}

void SideSheet::close_drawer(bool animate) {
  // Only a slide that can be seen is worth waiting for; otherwise the sheet is rejected at once.
  if (animate && isVisible()) return slide_to(0);
  slide_.stop();
  reject();
}

void SideSheet::slide_to(double openness) {
  slide_.stop();
  // Starting from the current openness avoids a jump: a sheet closed at 0.6 runs from 0.6 to 0, in
  // the full duration.
  slide_.setKeyValues({{0, openness_}, {1, openness}});
  slide_.start();
}

void SideSheet::place_panel() {
  const int panel_width = std::min(SIDE_SHEET_WIDTH, width());
  // In a sheet 1000 wide with a panel of 400, the left edge is at 1000 when openness is 0, at 800
  // for 0.5 and at 600 for 1. The panel is moved, never squeezed.
  panel_->setGeometry(width() - qRound(panel_width * openness_), 0, panel_width, height());
  update();
}

void SideSheet::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setOpacity(MASK_OPACITY * openness_);
  painter.fillRect(rect(), QColor(get_active_mode().text_strong));
}

void SideSheet::resizeEvent(QResizeEvent*) {
  place_panel();
}

void SideSheet::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) return close_drawer();
  Overlay::keyPressEvent(event);
}

void SideSheet::mousePressEvent(QMouseEvent* event) {
  // A press that the panel's own widgets ignore is passed up to the sheet too, so the position has
  // to decide. The panel's place when fully open counts, even during a slide.
  if (event->position().x() < width() - panel_->width()) close_drawer();
}

}  // namespace velmora::gui
