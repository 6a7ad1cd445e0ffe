#pragma once

#include <QTimer>
#include <QWidget>

namespace velmora::gui {

// The start-up splash: a page with a turning ring, the product's name and a status line.
class LaunchCurtain : public QWidget {
  Q_OBJECT

public:
  // The ring keeps the accent of the mode that is active now.
  explicit LaunchCurtain(QWidget* parent = nullptr);

  // Freezes the ring and the status line.
  void stop_animation();

  // Returns at once. Do not use the page afterwards.
  void fade_out_and_delete(int duration_ms = 280);

signals:
  // The page has reached the screen, so slow work no longer leaves an empty window. Comes more than once.
  void painted();

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QTimer spin_timer_;
  QTimer dot_timer_;
};

}  // namespace velmora::gui
