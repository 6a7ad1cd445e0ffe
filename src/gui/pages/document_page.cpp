#include "gui/pages/document_page.h"

#include <QShortcut>
#include <QTimer>

#include "base/qt_text.h"
#include "gui/icons/glyph_atlas.h"
#include "gui/theme/spacing_scale.h"
#include "gui/widgets/controls.h"
#include "gui/widgets/delivery_notice.h"
#include "gui/widgets/snippet_banner.h"
#include "jobs/msword_gate.h"

namespace velmora::gui {
namespace {

constexpr int CHIP_SIZE = 40;

UploadPolicy document_policy() {
  return {jobs::document_open_file_filter(), jobs::document_upload_extensions(),
          jobs::document_formats_hint()};
}

QWidget* build_tips() {
  const struct {
    QString icon_key, title, text;
  } tips[] = {
      {"scan_search", "自动识别", "姓名、机构、地址、金额、日期及各类号码"},
      {"file_output", "原文件不变", "脱敏件另存于原文件旁，保留原有排版"},
      {"table", "映射可追溯", "占位符与原文的对照仅保存在本机"},
  };
  auto* strip = new QWidget;
  QBoxLayout* row = make_row(strip, CARD_SPACING);
  for (const auto& [icon_key, title, text] : tips) {
    auto* card = new QFrame;
    QBoxLayout* column = make_card(card, 0);
    column->setContentsMargins(CARD_INNER_PADDING, 12, CARD_INNER_PADDING, 16);
    QLabel* hint = make_label(text, "cardHint", Qt::AlignTop);
    hint->setWordWrap(true);
    column->addLayout(make_card_heading(icon_key, title));
    column->addWidget(hint, 1);
    row->addWidget(card, 1);
  }
  return strip;
}

}  // namespace

DocumentPage::DocumentPage(MaskRunner& runner)
    : MaskingPage(runner),
      zone_(new DropZone(document_policy(), this)),
      remove_button_(new ActionButton("移除文件", "x")),
      start_button_(new ActionButton("开始脱敏", "shield_check", ButtonVariant::Primary)),
      result_title_(make_label({}, "cardTitle")),
      result_name_(new ClippedPathCaption),
      upload_card_(build_upload_card()),
      result_card_(build_result_card()),
      tips_(build_tips()) {
  column()->addWidget(upload_card_, 1);
  column()->addWidget(result_card_);
  add_job_cards();
  column()->addWidget(tips_);
  column()->addStretch();

  connect(zone_, &DropZone::fileChanged, this, &DocumentPage::start_over);
  connect(zone_, &DropZone::fileRefused, this, [this](const QString& message) {
    tips_->hide();
    show_failure("无法使用该文件", message);
  });
  connect(new QShortcut(QKeySequence::Open, this), &QShortcut::activated, zone_, &DropZone::browse);
  start_over();
}

QFrame* DocumentPage::build_upload_card() {
  bind_start_keys(start_button_);
  connect(remove_button_, &QPushButton::clicked, zone_, &DropZone::clear);
  connect(start_button_, &QPushButton::clicked, this, [this] {
    tips_->hide();
    start_job({.file = zone_->file()});
  });
  QBoxLayout* actions = make_row(nullptr, ACTION_BAR_SPACING);
  actions->addStretch(1);
  actions->addWidget(remove_button_);
  actions->addWidget(start_button_);

  auto* card = new QFrame;
  QBoxLayout* column = make_card(card, 16);
  column->addWidget(zone_, 1);
  column->addLayout(actions);
  return card;
}

QFrame* DocumentPage::build_result_card() {
  result_name_->setObjectName("cardHint");
  result_name_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  QBoxLayout* texts = make_column(nullptr, 0);
  texts->addWidget(result_title_);
  texts->addWidget(result_name_);

  QBoxLayout* row = make_row(nullptr, ACTION_BAR_SPACING);
  row->addWidget(new GlyphLabel(
      [](const TintMode& mode) { return nav_themed_chip_icon("file_check_2", mode.success, CHIP_SIZE); },
      CHIP_SIZE));
  row->addLayout(texts, 1);
  const auto add_opener = [&](const QString& text, const QString& icon_key, bool (*open)(const Path&)) {
    auto* button = new ActionButton(text, icon_key);
    connect(button, &QPushButton::clicked, this, [this, open] {
      if (!open(output_path_.value_or(Path())))
        show_failure("无法打开", "文件可能已被移动，或系统中没有可打开它的程序。");
    });
    row->addWidget(button);
  };
  add_opener("打开文件", "file_text", open_local_file);
  add_opener("打开文件夹", "folder", open_containing_folder);
  auto* next = new ActionButton("处理新文件", "rotate_ccw", ButtonVariant::Primary);
  connect(next, &QPushButton::clicked, zone_, &DropZone::clear);
  row->addWidget(next);

  auto* card = new QFrame;
  make_card(card)->addLayout(row);
  return card;
}

void DocumentPage::start_over() {
  const bool has_focus = isAncestorOf(window()->focusWidget());
  output_path_.reset();
  clear_job_cards();
  tips_->show();
  refresh_controls();
  if (has_focus) (zone_->file() ? static_cast<QWidget*>(start_button_) : this)->setFocus();
}

void DocumentPage::refresh_controls() {
  upload_card_->setVisible(!output_path_);
  result_card_->setVisible(output_path_.has_value());
  zone_->setEnabled(!busy());
  remove_button_->setEnabled(zone_->file() && !busy());
  start_button_->setEnabled(zone_->file() && !busy());
}

void DocumentPage::show_outcome(const MaskOutcome& outcome) {
  const Path output = outcome.output_path.value_or(Path());
  output_path_ = output;
  result_title_->setText(text_vadedar_success_message(outcome.rows) + " · 用时 " + outcome.duration);
  result_name_->set_full_text(path_to_qstring(output.filename()));
  // A user who has gone on to another page is not interrupted there. The notice waits for the focus to
  // settle, because it will hand that back.
  if (isVisible())
    QTimer::singleShot(0, this, [this, output] { (new DeliveryNotice(this, output))->open(); });
}

}  // namespace velmora::gui
