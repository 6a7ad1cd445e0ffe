/*
 * Runs the provisioning function on a worker thread and shows its progress and outcome on one
 * page. start_bootstrap launches run_provisioning, which touches no widget itself: it posts each
 * report to the GUI thread, where the on_worker_ methods update the rows, the bar and the status
 * line. An attempt ends in on_worker_succeeded or on_worker_failed, and both join the worker
 * first, which is what lets start_bootstrap run again. make_model_rows must have filled rows_
 * before reset_model_rows or a progress report uses it.
 */
#include "gui/startup/weights_fetch_panel.h"

#include <QTimer>
#include <algorithm>
#include <array>

#include "base/log.h"
#include "gui/theme/build_facts.h"
#include "gui/theme/style_sheet.h"
#include "gui/widgets/controls.h"

namespace velmora::gui {
namespace {

using jobs::ModelId;
using jobs::ProvisionStage;

constexpr int DOWNLOAD_SHARE = 80;  // of a model's percentage; unpacking has the rest
constexpr int READY_DELAY_MS = 300;
// Indexed by the numeric value of Status, so the order must follow that enum: Status::Done is 2
// and picks "done".
constexpr std::array STATUS_NAMES{"waiting", "active", "done", "failed"};  // as the style sheet has them

QString label_of(ModelId model) {
  return QString::fromStdString(jobs::model_label(model));
}

// Looks for Chinese and English wordings of the Windows access-denied error and appends a hint
// about folder permissions. The match is case-sensitive, and other messages come back unchanged.
QString friendly_bootstrap_error(const QString& message) {
  for (const char* denial : {"拒绝访问", "WinError 5", "Access is denied"}) {
    if (message.contains(denial)) {
      return message +
             "\n\n安装目录可能无写入权限（例如安装在 Program Files）。请使用已修复的版本重试；"
             "模型会下载到用户目录 %LOCALAPPDATA%\\Tarnwick\\adv_util。";
    }
  }
  return message;
}

// Puts both stages on one scale: half a download is 0.5 * 80 = 40, half an unpacking is 0.5 * 20 +
// 80 = 90. The cast drops decimals, so a download at 0.999 gives 79 and reaches 80 only when
// complete.
int stage_to_continuous_pct(ProvisionStage stage, double fraction) {
  if (stage == ProvisionStage::Download) return static_cast<int>(fraction * DOWNLOAD_SHARE);
  if (stage == ProvisionStage::Done) return 100;
  return static_cast<int>(fraction * (100 - DOWNLOAD_SHARE) + DOWNLOAD_SHARE);
}

// `percent` is the row's combined percentage, not the stage's own, so a download reads as complete
// from 80 and an unpacking at 100.
QString format_stage_text(ProvisionStage stage, int percent) {
  if (stage == ProvisionStage::Done) return "完成";
  if (stage == ProvisionStage::Extract)
    return QString(percent < 100 ? "安装中 %1%" : "安装完成 %1%").arg(percent);
  if (percent == 0) return "下载中...";
  return QString(percent < DOWNLOAD_SHARE ? "下载中 %1%" : "下载完成 %1%").arg(percent);
}

// Short of 100, which only a finished run shows.
int overall_progress_value(ModelId model, int percent) {
  // The enumerator's value serves as the number of models before this one, so ModelId has to count
  // from 0 in the order of MODEL_ORDER. With two models, the second at 50 gives 1.5 / 2 * 100 =
  // 75.
  const double models_done = static_cast<int>(model) + percent / 100.0;
  return std::min(static_cast<int>(models_done / jobs::MODEL_ORDER.size() * 100), 99);
}

QPushButton* make_button(const QString& text, const QString& object_name, int height, ButtonVariant variant) {
  auto* button = new ActionButton(text, {}, variant);
  button->setObjectName(object_name);
  button->setFixedHeight(height);
  return button;
}

QBoxLayout* make_brand() {
  QLabel* subtitle =
      make_label("首次使用需要安装识别组件，完成后将自动进入。", "bootstrapSubtitle", Qt::AlignCenter);
  subtitle->setWordWrap(true);
  QBoxLayout* brand = make_column(nullptr, 6);
  brand->addWidget(make_label("📦", "brandIcon", Qt::AlignCenter));
  brand->addWidget(make_label("初始化加载", "bootstrapTitle", Qt::AlignCenter));
  brand->addWidget(subtitle);
  return brand;
}

}  // namespace

WeightsFetchPanel::WeightsFetchPanel(Provisioning provisioning, std::function<void()> on_ready,
                                     std::function<void()> on_exit, QWidget* parent)
    : QWidget(parent),
      provisioning_(std::move(provisioning)),
      on_ready_(std::move(on_ready)),
      progress_bar_(new QProgressBar),
      status_label_(make_label({}, "bootstrapStatus", Qt::AlignCenter)),
      retry_btn_(make_button("重 试", "retryButton", 40, ButtonVariant::Primary)),
      exit_btn_(make_button("退 出", "exitButton", 36, ButtonVariant::Ghost)) {
  setObjectName("bootstrapPage");
  setAttribute(Qt::WA_StyledBackground);
  // Centred by an alignment, the card would get too little height for a status line that wraps.
  QBoxLayout* centre = make_row(nullptr, 0);
  centre->addStretch(1);
  centre->addWidget(make_setup_card());
  centre->addStretch(1);
  QBoxLayout* page = make_column(this, 0, {40, 30, 40, 8});
  page->addStretch(1);
  page->addLayout(centre);
  page->addStretch(1);
  page->addWidget(make_label(APP_FOOTER, "bootstrapFooter", Qt::AlignCenter), 0, Qt::AlignHCenter);
  // Has to follow make_setup_card, which creates the row labels that this writes to.
  reset_model_rows();
  status_label_->hide();

  connect(retry_btn_, &QPushButton::clicked, this, &WeightsFetchPanel::start_bootstrap);
  connect(exit_btn_, &QPushButton::clicked, this, [on_exit = std::move(on_exit)] {
    qCInfo(log_gui, "用户在模型初始化页面选择退出");
    on_exit();
  });
  QTimer::singleShot(0, this, &WeightsFetchPanel::start_bootstrap);
}

QWidget* WeightsFetchPanel::make_setup_card() {
  auto* divider = new QFrame;
  divider->setObjectName("cardDivider");
  divider->setFrameShape(QFrame::HLine);
  divider->setFixedHeight(1);
  progress_bar_->setObjectName("bootstrapProgress");
  // The rows already give percentages as text. The bar keeps QProgressBar's default range of 0 to
  // 100, which the setValue calls rely on.
  progress_bar_->setTextVisible(false);
  status_label_->setWordWrap(true);
  QBoxLayout* buttons = make_column(nullptr, 8);
  buttons->addWidget(retry_btn_);
  buttons->addWidget(exit_btn_);

  auto* card = new QFrame;
  card->setObjectName("bootstrapCard");
  card->setMinimumWidth(520);
  QBoxLayout* column = make_column(card, 0, {48, 28, 48, 28});
  column->addLayout(make_brand());
  column->addSpacing(20);
  column->addWidget(divider);
  column->addSpacing(20);
  column->addLayout(make_model_rows());
  column->addSpacing(20);
  column->addWidget(progress_bar_);
  column->addSpacing(16);
  column->addWidget(status_label_);
  column->addSpacing(16);
  column->addLayout(buttons);
  return card;
}

QBoxLayout* WeightsFetchPanel::make_model_rows() {
  QBoxLayout* column = make_column(nullptr, 12);
  for (const ModelId model : jobs::MODEL_ORDER) {
    // Also creates the map entry. on_worker_progress looks rows up with at(), which throws for a
    // model without one.
    rows_[model].label = make_label({}, "modelStatusLabel", Qt::AlignRight | Qt::AlignVCenter);
    QBoxLayout* row = make_row(nullptr, 12);
    row->addWidget(make_label(label_of(model), "modelNameLabel"));
    row->addStretch(1);
    row->addWidget(rows_[model].label);
    column->addLayout(row);
  }
  return column;
}

void WeightsFetchPanel::start_bootstrap() {
  // A joinable worker means that an attempt is running or that its outcome is still queued, so
  // another click does nothing.
  if (worker_.joinable()) return;
  // Not the exit button, which a second press of the key that began a retry would hit.
  setFocus();
  reset_model_rows();
  show_status("正在连接资源服务器...", Status::Active);
  worker_ = std::jthread([this](const std::stop_token& stop) { run_provisioning(stop); });
}

// On the worker's thread.
void WeightsFetchPanel::run_provisioning(const std::stop_token& stop) {
  const auto fail = [this](const QString& message) {
    // The lambda holds copies because it runs later, on the GUI thread. With `this` as its context
    // the call is queued to the panel's thread, and Qt drops it if the panel is destroyed first.
    QMetaObject::invokeMethod(this, [this, message] { on_worker_failed(friendly_bootstrap_error(message)); });
  };
  const auto on_progress = [this](ModelId model, ProvisionStage stage, double fraction) {
    QMetaObject::invokeMethod(
        this, [=, this] { on_worker_progress(model, stage, std::clamp(fraction, 0.0, 1.0)); });
  };
  try {
    // Blocks for the whole attempt. Calls queued from this thread are delivered in order, so the
    // outcome arrives after the progress reported here.
    provisioning_(on_progress, stop);
    QMetaObject::invokeMethod(this, &WeightsFetchPanel::on_worker_succeeded);
  } catch (const jobs::ProvisionError& error) {
    // This error's text reaches the user without a prefix; other exceptions are logged and get a
    // general one.
    fail(error.what());
  } catch (const std::exception& error) {
    qCCritical(log_gui, "模型初始化异常: %s", error.what());
    fail(QString("模型初始化失败：") + error.what());
  }
}

void WeightsFetchPanel::on_worker_progress(ModelId model, ProvisionStage stage, double fraction) {
  const bool done = stage == ProvisionStage::Done;
  ModelRow& row = rows_.at(model);
  // The larger value wins, so a row never runs backwards within an attempt: once unpacking has
  // begun at 80, a late download report of 40 leaves it there.
  row.percent = std::max(row.percent, stage_to_continuous_pct(stage, fraction));
  set_model_status(row, format_stage_text(stage, row.percent), done ? Status::Done : Status::Active);
  // The bar only rises too. For Done, `fraction` counts as the share of the whole run, so the 1
  // from on_worker_succeeded gives the 100 that overall_progress_value withholds.
  progress_bar_->setValue(std::max({progress_bar_->value(), overall_progress_value(model, row.percent),
                                    done ? static_cast<int>(fraction * 100) : 0}));
  if (done) return;
  const QString step = stage == ProvisionStage::Download ? "下载" : "安装";
  show_status(QString("正在加载 %1（%2 %3%）...").arg(label_of(model), step).arg(row.percent),
              Status::Active);
}

void WeightsFetchPanel::on_worker_succeeded() {
  worker_.join();
  // Completes the rows that had no Done report of their own, and fills the bar.
  for (const ModelId model : jobs::MODEL_ORDER) on_worker_progress(model, ProvisionStage::Done, 1);
  show_status("识别组件已就绪，正在进入...", Status::Done);
  // With the panel as context, on_ready_ is not called if the panel is destroyed during the delay.
  QTimer::singleShot(READY_DELAY_MS, Qt::PreciseTimer, this, on_ready_);
}

void WeightsFetchPanel::on_worker_failed(const QString& message) {
  worker_.join();
  // The failure names no model, so the first unfinished row in key order takes the mark. If all
  // rows are done the first one does, which avoids dereferencing end().
  const auto unfinished =
      std::ranges::find_if(rows_, [](const auto& entry) { return entry.second.status != Status::Done; });
  set_model_status((unfinished == rows_.end() ? rows_.begin() : unfinished)->second, "失败", Status::Failed);
  show_status("✗ " + message, Status::Failed);
  // Comes before setFocus, since a disabled widget does not accept focus.
  retry_btn_->setEnabled(true);
  retry_btn_->show();
  retry_btn_->setFocus();
}

void WeightsFetchPanel::reset_model_rows() {
  for (auto& [model, row] : rows_) {
    // Without this a retry would seem stuck, because on_worker_progress keeps the larger of the
    // old and new percentages.
    row.percent = 0;
    set_model_status(row, "等待", Status::Waiting);
  }
  progress_bar_->setValue(0);
  retry_btn_->setEnabled(false);
  retry_btn_->hide();
}

void WeightsFetchPanel::set_model_status(ModelRow& row, const QString& text, Status status) {
  row.status = status;
  show_in_colour(row.label, text, status);
}

void WeightsFetchPanel::show_status(const QString& message, Status status) {
  show_in_colour(status_label_, message, status);
  status_label_->show();
}

void WeightsFetchPanel::show_in_colour(QLabel* label, const QString& text, Status status) {
  label->setText(text);
  // The style sheet picks the colour by this property. Reports that repeat a status cost no
  // restyling, as set_style_property returns early.
  set_style_property(label, "setupStatus", STATUS_NAMES.at(static_cast<std::size_t>(status)));
}

}  // namespace velmora::gui
