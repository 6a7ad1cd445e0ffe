/*
 * Takes a contract and its options, hands them to ReviewRunner with the service settings, and puts
 * the findings in place of the form once a result arrives. Whether result_ is hidden decides which
 * of the two is on view, so refresh_controls() has to follow a change to it. The settings are read
 * again before a review starts, so the request and the disclosure speak of the same service. A
 * review that lacks a usable key comes back through keyNeeded to the key prompt, which can start
 * it again.
 */
#include "gui/pages/review_page.h"

#include <QUrl>

#include "base/error.h"
#include "gui/records/sheet_bodies.h"
#include "gui/theme/spacing_scale.h"
#include "gui/widgets/api_key_prompt.h"
#include "gui/widgets/controls.h"
#include "gui/widgets/picked_file_facts.h"

namespace velmora::gui {
namespace {

constexpr int FINDINGS_MIN_HEIGHT = 220;

UploadPolicy contract_policy() {
  return {jobs::review_open_file_filter(), jobs::review_upload_extensions(), jobs::review_formats_hint()};
}

// Also finds the host in an address written without a scheme. Only the host is shown to the user,
// not the path.
QString host_of(const review::ReviewService& service) {
  return QUrl::fromUserInput(QString::fromStdString(service.base_url)).host();
}

// With three issues the title reads "审核完成，共 3 条意见", followed by the duration; with none, a
// sentence takes the place of the count.
QString result_title(const records::FinishedReview& review) {
  const QString findings = review.issues.empty() ? QString("大模型未提出修改意见")
                                                 : QString("共 %1 条意见").arg(review.issues.size());
  return "审核完成，" + findings + " · 用时 " + QString::fromStdString(review.duration);
}

}  // namespace

ReviewPage::ReviewPage(Path program)
    : program_(std::move(program)),
      disclosure_(new NoticeList(NoticeList::Tone::Warning)),
      form_(new QWidget),
      upload_(new UploadCard(contract_policy(), this,
                             new ActionButton("开始审核", "clipboard_check", ButtonVariant::Primary))),
      options_(new ReviewOptionsCard),
      result_(new ResultCard),
      findings_(new QFrame) {
  QBoxLayout* row = make_row(form_, CARD_SPACING);
  row->addWidget(upload_, 1);
  row->addWidget(options_);
  column()->addWidget(disclosure_);
  column()->addWidget(form_, 1);
  column()->addWidget(result_);
  add_status_cards();
  // Adding a number to empty margins sets all four sides to it, here a third of the card's radius,
  // rounded down.
  make_card(findings_)->setContentsMargins(QMargins() + CARD_RADIUS_PX / 3);
  findings_->setMinimumHeight(FINDINGS_MIN_HEIGHT);
  // The list scrolls by itself, and must not make the page scroll as well.
  findings_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
  column()->addWidget(findings_, 1);

  connect(upload_->zone(), &DropZone::fileChanged, this, &ReviewPage::start_over);
  connect(upload_->zone(), &DropZone::fileRefused, this,
          [this](const QString& message) { show_failure("无法使用该文件", message); });
  connect(upload_, &UploadCard::startRequested, this, &ReviewPage::start);
  connect(options_, &ReviewOptionsCard::optionsChanged, this, &ReviewPage::caption_file);
  connect(options_, &ReviewOptionsCard::keyChangeRequested, this, [this] { ask_for_key({}, false); });
  connect(result_, &ResultCard::nextRequested, upload_->zone(), &DropZone::clear);
  connect(result_, &ResultCard::openFailed, this, &ReviewPage::show_failure);
  connect_runner();
  refresh_controls();
}

void ReviewPage::connect_runner() {
  connect(progress(), &ProgressCard::cancelRequested, &runner_, &ReviewRunner::cancel);
  connect(&runner_, &ReviewRunner::progressed, progress(), &ProgressCard::set_progress);
  // The runner emits this before the outcome, so the progress has ended by the time a result, a
  // failure or the key prompt appears.
  connect(&runner_, &ReviewRunner::ended, this, &ReviewPage::end_progress);
  connect(&runner_, &ReviewRunner::succeeded, this, &ReviewPage::show_result);
  connect(&runner_, &ReviewRunner::failed, this,
          [this](const QString& message) { show_failure("审核失败", message); });
  connect(&runner_, &ReviewRunner::keyNeeded, this, [this](const QString& complaint) {
    show_failure("审核未进行", complaint.isEmpty() ? "尚未设置审核服务的 API 密钥。" : complaint);
    // On a hidden page only the failure notice is left, and no prompt opens. The runner is no
    // longer busy here, so the start() that follows the prompt is not turned away.
    if (isVisible()) ask_for_key(complaint, true);
  });
  // Comes from a separate thread's work, so it may arrive during a review or after it. The flag
  // keeps the extra line for later disclosures even if a result is on view now.
  connect(&runner_, &ReviewRunner::keyNotStored, this, [this] {
    key_is_temporary_ = true;
    show_disclosure();
    reveal(progress());  // which the longer notice has pushed down
  });
}

void ReviewPage::showEvent(QShowEvent* event) {
  JobPage::showEvent(event);
  // Returning to the page during a review leaves service_ and the notices as they are.
  if (!runner_.busy()) load_service();
}

// If loading throws, service_ keeps its earlier value. The disclosure is then hidden, because it
// would name a service that is not going to be used.
bool ReviewPage::load_service() {
  try {
    service_ = review::load_review_service();
  } catch (const Error& error) {
    disclosure_->hide();
    show_failure("无法使用审核服务", error.what());
    return false;
  }
  show_disclosure();
  return true;
}

void ReviewPage::show_disclosure() {
  QStringList lines{QString("合同全文不经脱敏，原样发送至 %1（模型 %2）。如含敏感信息，请先脱敏再审核。")
                        .arg(host_of(service_), QString::fromStdString(service_.model))};
  if (key_is_temporary_) lines << "系统凭据库不可用，所填的 API 密钥未能保存，仅在本次运行中有效。";
  // Next to a result the notice stays away, as there is no contract waiting to be sent.
  if (result_->isHidden()) disclosure_->show_messages("合同将发送至审核服务", lines);
}

void ReviewPage::caption_file() {
  const review::ReviewOptions& chosen = options_->options();
  DropZone* zone = upload_->zone();
  zone->set_caption(review_selected_meta_line(zone->file_size(), QString::fromUtf8(chosen.mode.title),
                                              QString::fromUtf8(chosen.style.title),
                                              QString::fromUtf8(chosen.party.title)));
}

void ReviewPage::start() {
  const std::optional<Path>& file = upload_->zone()->file();
  clear_notices();
  // The notices are cleared before load_service(), which may put up a failure that has to stay.
  // Without a file nothing is loaded or started.
  if (!file || !load_service()) return;
  runner_.start({.source = *file, .options = options_->options(), .service = service_, .program = program_});
  begin_progress("正在审核");
}

void ReviewPage::ask_for_key(const QString& complaint, bool then_start) {
  auto* prompt = new ApiKeyPrompt(this, host_of(service_), complaint, then_start ? "保存并审核" : "保存");
  connect(prompt, &Overlay::finished, this, [this, prompt, then_start](int accepted) {
    if (!accepted) return;
    // The new key counts as stored until keyNotStored says otherwise. keep_key() must come before
    // start(), which takes a copy of the key entered last.
    key_is_temporary_ = false;
    runner_.keep_key(prompt->key());
    clear_notices();
    if (then_start) start();
  });
  prompt->open();
}

void ReviewPage::show_result(const jobs::ReviewResult& result) {
  QStringList warnings;
  for (const std::string& warning : result.warnings) warnings << QString::fromStdString(warning);
  show_warnings(warnings);
  const records::FinishedReview& review = result.review;
  // The new content is built first, then the old one is deleted, which also takes it out of the
  // layout. For the first result the old pointer is null, and deleting that does nothing.
  delete std::exchange(opinions_, build_review_opinions_content(
                                      {review.risk_high, review.risk_mid, review.risk_low}, review.issues));
  findings_->layout()->addWidget(opinions_);
  result_->announce(result_title(review), review.output_path.value_or(Path()));
  disclosure_->hide();
  refresh_controls();
  emit reviewRecorded();
}

void ReviewPage::start_over() {
  // Asked before result_ is hidden, because hiding a widget that has the focus moves the focus
  // elsewhere.
  const bool has_focus = isAncestorOf(window()->focusWidget());
  result_->hide();
  clear_notices();
  // Must follow result_->hide(), since show_disclosure() shows nothing while the result is on
  // view.
  load_service();
  caption_file();
  refresh_controls();
  if (has_focus) upload_->focus_next_step();
}

void ReviewPage::refresh_controls() {
  form_->setVisible(result_->isHidden());
  findings_->setVisible(!result_->isHidden());
  upload_->set_busy(runner_.busy());
  options_->setEnabled(!runner_.busy());
}

}  // namespace velmora::gui
