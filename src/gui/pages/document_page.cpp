/*
 * Lays out the page on which a document is chosen, masked and its result shown. The upload card
 * and the result card exclude each other: refresh_controls() shows the former only while the
 * latter is hidden. A changed file brings the page back to its starting state through
 * start_over(), a start request submits the file as a job, and show_outcome() passes the finished
 * job to the result card. The tips make way for a job or a refusal and return with start_over().
 */
#include "gui/pages/document_page.h"

#include "gui/theme/spacing_scale.h"
#include "gui/widgets/controls.h"
#include "gui/widgets/snippet_banner.h"
#include "jobs/msword_gate.h"

namespace velmora::gui {
namespace {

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
    // The equal stretch gives the three cards the same share of the width.
    row->addWidget(card, 1);
  }
  return strip;
}

}  // namespace

DocumentPage::DocumentPage(MaskRunner& runner)
    : MaskingPage(runner),
      upload_(new UploadCard(document_policy(), this,
                             new ActionButton("开始脱敏", "shield_check", ButtonVariant::Primary))),
      result_(new ResultCard),
      tips_(build_tips()) {
  column()->addWidget(upload_, 1);
  column()->addWidget(result_);
  add_job_cards();
  column()->addWidget(tips_);
  column()->addStretch();

  connect(upload_->zone(), &DropZone::fileChanged, this, &DocumentPage::start_over);
  connect(upload_->zone(), &DropZone::fileRefused, this, [this](const QString& message) {
    tips_->hide();
    show_failure("无法使用该文件", message);
  });
  connect(upload_, &UploadCard::startRequested, this, [this](const Path& file) {
    tips_->hide();
    start_job({.file = file});
  });
  connect(result_, &ResultCard::nextRequested, upload_->zone(), &DropZone::clear);
  connect(result_, &ResultCard::openFailed, this, &DocumentPage::show_failure);
  // Sets the initial state, and comes last because it touches all the cards created and added
  // above.
  start_over();
}

void DocumentPage::start_over() {
  // Asked before anything is hidden, because hiding the focused widget makes Qt move the focus
  // elsewhere. Focus is passed on only if it was on this page, so work in another part of the
  // window is not interrupted.
  const bool has_focus = isAncestorOf(window()->focusWidget());
  result_->hide();
  clear_job_cards();
  tips_->show();
  refresh_controls();
  if (has_focus) upload_->focus_next_step();
}

void DocumentPage::refresh_controls() {
  // isHidden() tells whether the card itself was hidden. isVisible() would also be false while the
  // whole page is out of sight.
  upload_->setVisible(result_->isHidden());
  upload_->set_busy(busy());
}

void DocumentPage::show_outcome(const MaskOutcome& outcome) {
  result_->announce(text_vadedar_success_message(outcome.rows) + " · 用时 " + outcome.duration,
                    outcome.output_path.value_or(Path()));
}

}  // namespace velmora::gui
