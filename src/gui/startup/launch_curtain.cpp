/*
 * Shows a splash that is driven by two timers, one turning the ring and one cycling the dots
 * behind the status text. Each paint is passed on as painted(). fade_out_and_delete() stops both
 * timers, lowers the opacity of the whole page and ends in deleteLater(), so the page has to be
 * created with new.
 */
#include "gui/startup/launch_curtain.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPropertyAnimation>
#include <QVBoxLayout>
#include <algorithm>

#include "core/build_facts.h"
#include "gui/theme/tint_catalog.h"
#include "gui/theme/typeface.h"
#include "gui/widgets/controls.h"

namespace velmora::gui {
namespace {

const QString STATUS = "初始化中";
constexpr int SPIN_INTERVAL_MS = 30;
constexpr int DOT_INTERVAL_MS = 400;
constexpr int SHORTEST_FADE_MS = 80;

class SpinnerWidget : public QWidget {
public:
  explicit SpinnerWidget(const QColor& accent) : accent_(accent) { setFixedSize(40, 40); }

  void tick() {
    // At 8 degrees every 30 ms a full turn takes 45 ticks, or 1.35 seconds.
    angle_ = (angle_ + 8) % 360;
    update();
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(accent_, 3, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arcs in sixteenths of a degree, anticlockwise, so the negative start turns the
    // ring clockwise. The inset leaves room for the pen, which is 3 wide.
    painter.drawArc(rect().adjusted(4, 4, -4, -4), -angle_ * 16, 270 * 16);
  }

private:
  QColor accent_;
  int angle_ = 0;
};

}  // namespace

LaunchCurtain::LaunchCurtain(QWidget* parent) : QWidget(parent) {
  setObjectName("launchCurtain");
  // Without this a QWidget subclass gets no background from the style sheet, and paintEvent()
  // draws none.
  setAttribute(Qt::WA_StyledBackground);

  auto* spinner = new SpinnerWidget(get_active_mode().primary);
  QLabel* title = make_label(APP_NAME, "launchCurtainTitle", Qt::AlignCenter);
  title->setFont(make_app_font(20, QFont::DemiBold));
  QLabel* status = make_label(STATUS, "launchCurtainStatus", Qt::AlignCenter);
  status->setFont(make_app_font(14));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(40, 40, 40, 40);
  layout->addStretch(1);
  layout->addWidget(spinner, 0, Qt::AlignHCenter);
  layout->addWidget(title);
  layout->addWidget(status);
  layout->addStretch(1);

  connect(&spin_timer_, &QTimer::timeout, spinner, &SpinnerWidget::tick);
  connect(&dot_timer_, &QTimer::timeout, status, [status, dots = 0]() mutable {
    // Runs through 1, 2, 3 and 0 dots, so the text repeats every 1.6 seconds.
    dots = (dots + 1) % 4;
    status->setText(STATUS + QString(dots, '.'));
  });
  spin_timer_.start(SPIN_INTERVAL_MS);
  dot_timer_.start(DOT_INTERVAL_MS);
}

void LaunchCurtain::stop_animation() {
  dot_timer_.stop();
  spin_timer_.stop();
}

void LaunchCurtain::fade_out_and_delete(int duration_ms) {
  stop_animation();
  // What shines through can be used already.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* opacity = new QGraphicsOpacityEffect(this);
  setGraphicsEffect(opacity);

  auto* fade = new QPropertyAnimation(opacity, "opacity", this);
  // A request for 0 still fades for 80 ms.
  fade->setDuration(std::max(duration_ms, SHORTEST_FADE_MS));
  fade->setStartValue(1.0);
  fade->setEndValue(0.0);
  fade->setEasingCurve(QEasingCurve::OutCubic);
  connect(fade, &QPropertyAnimation::finished, this, [this] {
    hide();
    // The animation that is emitting this signal is a child of the page, so deleting the page
    // right here would destroy it in mid-call.
    deleteLater();
  });
  fade->start();
}

void LaunchCurtain::paintEvent(QPaintEvent*) {
  emit painted();
}

}  // namespace velmora::gui
