/*
 * Holds the page, the page size and the total, and shows them through refresh_controls, which each
 * change of them runs. A click or a new size updates this state first and then emits changed, so
 * the owner can read page() and page_size() in its slot. The owner answers with set_total, which
 * emits nothing and so cannot start a loop.
 */
#include "gui/widgets/page_stepper.h"

#include <QComboBox>
#include <QStyledItemDelegate>

#include "gui/icons/glyph_atlas.h"
#include "gui/theme/tint_catalog.h"
#include "gui/widgets/controls.h"

namespace velmora::gui {
namespace {

constexpr int CONTROL_HEIGHT = 28;

QLabel* make_bar_label(const QString& text, const QString& object_name) {
  QLabel* label = make_label(text, object_name);
  label->setFixedHeight(CONTROL_HEIGHT);
  return label;
}

}  // namespace

PageStepperBar::PageStepperBar(QWidget* parent)
    : QFrame(parent),
      summary_label_(make_bar_label({}, "pageStepperSummary")),
      page_label_(make_bar_label({}, "pageStepperPage")),
      prev_btn_(make_step_button("上一页", -1)),
      next_btn_(make_step_button("下一页", 1)) {
  setObjectName("pageStepperBar");
  QBoxLayout* layout = make_row(this, 8);
  layout->setAlignment(Qt::AlignVCenter);
  const auto add = [&](QWidget* widget) { layout->addWidget(widget, 0, Qt::AlignVCenter); };
  add(summary_label_);
  add(page_label_);
  layout->addStretch(1);
  add(prev_btn_);
  add(next_btn_);
  add(make_bar_label("每页", "pageStepperSizeLabel"));
  add(make_size_chooser());
  // Both calls use the step buttons and labels, so they come after all of these exist. With the
  // total still 0, the second one also hides the bar.
  refresh_theme();
  refresh_controls();
}

void PageStepperBar::reset_to_first_page() {
  set_total(total_, true);
}

void PageStepperBar::set_total(int total, bool reset_page) {
  total_ = std::max(total, 0);
  // Clamped against the new total: on page 5 with 10 rows each, a total that falls to 32 leads to
  // page 4.
  page_ = reset_page ? 1 : records::clamp_page(page_, total_, page_size_);
  refresh_controls();
}

void PageStepperBar::refresh_theme() {
  // The colour is drawn into the icons, so they have to be made again when the theme changes.
  const QString& color = get_active_mode().text;
  prev_btn_->setIcon(lucide_stroke_icon_with_gap("chevron_left", color, 14, 4));
  next_btn_->setIcon(lucide_stroke_icon_with_gap("chevron_right", color, 14, 4));
}

QPushButton* PageStepperBar::make_step_button(const QString& text, int step) {
  auto* button = new QPushButton(text);
  button->setObjectName("pageStepperBtn");
  button->setCursor(Qt::PointingHandCursor);
  button->setFixedHeight(CONTROL_HEIGHT);
  button->setIconSize({20, 14});
  // The page changes before the signal, and refresh_controls sets at once which of the buttons may
  // be pressed next.
  connect(button, &QPushButton::clicked, this, [this, step] {
    page_ += step;  // the button is disabled where there is no such page
    refresh_controls();
    emit changed();
  });
  return button;
}

QComboBox* PageStepperBar::make_size_chooser() {
  auto* chooser = new QComboBox;
  chooser->setObjectName("pageStepperSize");
  chooser->setItemDelegate(new QStyledItemDelegate(chooser));  // the default one ignores the style sheet
  chooser->setFixedHeight(CONTROL_HEIGHT);
  chooser->setMinimumWidth(64);
  chooser->setMaximumWidth(72);
  chooser->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  for (const int size : PAGE_SIZE_OPTIONS) chooser->addItem(QString::number(size), size);
  // Chosen before the connection below, so that the starting value does not count as a change by
  // the user.
  chooser->setCurrentIndex(chooser->findData(page_size_));
  connect(chooser, &QComboBox::currentIndexChanged, this, [this, chooser] {
    // Page numbers mean other rows at another size: rows 41 to 50 are page 5 at 10 each but lie on
    // page 1 at 50. The new size is stored first, and then the bar starts over from page 1.
    page_size_ = chooser->currentData().toInt();
    reset_to_first_page();
    emit changed();
  });
  return chooser;
}

void PageStepperBar::refresh_controls() {
  const int pages = records::page_count(total_, page_size_);
  summary_label_->setText(QString("共 %1 条").arg(total_));
  page_label_->setText(QString("第 %1 / %2 页").arg(page_).arg(pages));
  // On a single page both buttons are off. This is what keeps page_ in range, as the click handler
  // adds its step without a test.
  prev_btn_->setEnabled(page_ > 1);
  next_btn_->setEnabled(page_ < pages);
  setVisible(total_ > 0);
}

}  // namespace velmora::gui
