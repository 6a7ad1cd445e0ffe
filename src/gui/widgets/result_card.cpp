/*
 * Shows the finished file and offers to open it, open its folder or go on. announce() stores the
 * path that both openers read at the time of the click, so they act on the latest result. A failed
 * opening is only reported, through openFailed(), and the owner decides how to show it.
 */
#include "gui/widgets/result_card.h"

#include <QTimer>

#include "base/qt_text.h"
#include "gui/icons/glyph_atlas.h"
#include "gui/theme/spacing_scale.h"
#include "gui/widgets/controls.h"
#include "gui/widgets/delivery_notice.h"

namespace velmora::gui {
namespace {

constexpr int CHIP_SIZE = 40;

}  // namespace

ResultCard::ResultCard() : title_(make_label({}, "cardTitle")), name_(new ClippedPathCaption) {
  name_->setObjectName("cardHint");
  name_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  QBoxLayout* texts = make_column(nullptr, 0);
  texts->addWidget(title_);
  texts->addWidget(name_);

  QBoxLayout* row = make_row(nullptr, ACTION_BAR_SPACING);
  row->addWidget(new GlyphLabel(
      [](const TintMode& mode) { return nav_themed_chip_icon("file_check_2", mode.success, CHIP_SIZE); },
      CHIP_SIZE));
  row->addLayout(texts, 1);
  const auto add_opener = [&](const QString& text, const QString& icon_key, bool (*open)(const Path&)) {
    auto* button = new ActionButton(text, icon_key);
    // The function pointer is captured by value, because the parameters of add_opener are gone by
    // the time of a click.
    connect(button, &QPushButton::clicked, this, [this, open] {
      if (!open(output_)) emit openFailed("无法打开", "文件可能已被移动，或系统中没有可打开它的程序。");
    });
    row->addWidget(button);
  };
  add_opener("打开文件", "file_text", open_local_file);
  add_opener("打开文件夹", "folder", open_containing_folder);
  auto* next = new ActionButton("处理新文件", "rotate_ccw", ButtonVariant::Primary);
  connect(next, &QPushButton::clicked, this, &ResultCard::nextRequested);
  row->addWidget(next);
  make_card(this)->addLayout(row);
  hide();
}

void ResultCard::announce(const QString& title, const Path& output) {
  output_ = output;
  title_->setText(title);
  name_->set_full_text(path_to_qstring(output.filename()));
  // After show(), isVisible() is still false if an ancestor is hidden, as on a page that is not
  // current. The card then appears with its page, but without the notice. The queued call copies
  // the path, so a later announce() does not change it.
  show();
  // The notice waits for the focus to settle, because it will hand that back.
  if (isVisible())
    QTimer::singleShot(0, this, [this, output] { (new DeliveryNotice(this, output))->open(); });
}

}  // namespace velmora::gui
