/*
 * Slides a notice in over the top edge of its parent and out again. show_success() resets
 * everything and starts the delay timer, which starts the slide in; its end starts the lifetime
 * timer, which starts the slide out. An undisturbed run takes 80 + 400 + 3000 + 400 = 3880 ms.
 * shown_ holds the position throughout, and reposition() turns it into coordinates.
 */
#include "gui/widgets/snippet_banner.h"

#include <algorithm>
#include <cmath>

#include "gui/widgets/controls.h"

namespace velmora::gui {
namespace {

constexpr int TOAST_WIDTH = 420;
constexpr int TOAST_TOP_OFFSET = 24;
constexpr int TOAST_HIDDEN_GAP = 24;
constexpr int SHADOW_ROOM = 32;
constexpr int TOAST_ANIM_MS = 400;
constexpr int TOAST_SHOW_DELAY_MS = 80;
constexpr int TOAST_LIFETIME_MS = 3000;

}  // namespace

QString text_vadedar_success_message(const MappingDisplayRows& rows) {
  if (rows.empty()) return "未识别到敏感信息";
  return QString("脱敏完成，共处理 %1 处敏感信息").arg(vadedar_hit_stats(rows).hits);
}

SnippetBanner::SnippetBanner(QWidget* parent) : QFrame(parent), label_(make_label({}, "snippetBannerText")) {
  setObjectName("snippetBanner");
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFixedWidth(TOAST_WIDTH);
  cast_shadow(this);
  auto* icon = new GlyphLabel("check_circle_2", &TintMode::success, 20);
  icon->setObjectName("snippetBannerIcon");
  label_->setWordWrap(true);
  QBoxLayout* row = make_row(this, 6, {16, 12, 16, 12});
  row->addWidget(icon);
  row->addWidget(label_, 1);
  hide();

  delay_timer_.setSingleShot(true);
  connect(&delay_timer_, &QTimer::timeout, this, [this] {
    raise();
    show();
    slide_to(1);
  });
  dismiss_timer_.setSingleShot(true);
  connect(&dismiss_timer_, &QTimer::timeout, this, [this] { slide_to(0); });

  slide_.setDuration(TOAST_ANIM_MS);
  slide_.setEasingCurve(QEasingCurve::OutCubic);
  connect(&slide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& shown) {
    shown_ = shown.toDouble();
    reposition();
  });
  connect(&slide_, &QVariantAnimation::finished, this, [this] {
    // Both slides end here, and the end value tells them apart: 1 means at rest, 0 means gone.
    if (slide_.endValue().toDouble() > 0) return dismiss_timer_.start(TOAST_LIFETIME_MS);
    hide();
    emit dismissed();
  });
}

void SnippetBanner::show_success(const QString& message) {
  if (message.trimmed().isEmpty()) return;
  label_->setText(message.trimmed());
  // The height depends on the font and padding of the style sheet, so the banner is polished
  // before it is measured. The resize in turn precedes dismiss_immediate(), whose reposition()
  // uses the height.
  ensurePolished();
  resize(TOAST_WIDTH, heightForWidth(TOAST_WIDTH));
  dismiss_immediate();
  delay_timer_.start(TOAST_SHOW_DELAY_MS);
}

void SnippetBanner::reposition() {
  const int x = parentWidget() ? std::max(0, (parentWidget()->width() - width()) / 2) : 0;
  // With a height of 48, the top runs from -(48 + 24) = -72 at 0 to 24 at 1, and is -24 halfway.
  move(x, qRound(std::lerp(-(height() + TOAST_HIDDEN_GAP), TOAST_TOP_OFFSET, shown_)));
  // Once the banner is out of sight, Qt no longer clears the shadow that it cast.
  if (QWidget* host = parentWidget())
    host->update(0, 0, host->width(), TOAST_TOP_OFFSET + height() + SHADOW_ROOM);
}

void SnippetBanner::dismiss_immediate() {
  delay_timer_.stop();
  dismiss_timer_.stop();
  // A slide stopped midway does not emit finished(), so neither the lifetime timer nor dismissed()
  // follows.
  slide_.stop();
  hide();
  shown_ = 0;
  reposition();
}

void SnippetBanner::slide_to(double shown) {
  // The slide starts from where the banner stands, so it does not jump.
  slide_.setKeyValues({{0, shown_}, {1, shown}});
  slide_.start();
}

}  // namespace velmora::gui
