#pragma once

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace velmora::gui {

// How far a running job has come, with a button that cancels it. Hidden until begin().
class ProgressCard : public QFrame {
  Q_OBJECT

public:
  ProgressCard();

  // Shows the card with an empty bar, and takes the focus: Escape then cancels, and Tab reaches the button.
  void begin(const QString& title);
  // `fraction` runs from 0 to 1; the bar never moves back.
  void set_progress(double fraction, const QString& message);

signals:
  void cancelRequested();

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  QLabel* title_;
  QLabel* message_;
  QLabel* percent_;
  QProgressBar* bar_;
  QPushButton* cancel_;
};

}  // namespace velmora::gui
