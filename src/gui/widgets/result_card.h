#pragma once

#include <QFrame>

#include "base/files.h"
#include "gui/widgets/clipped_path_caption.h"

namespace velmora::gui {

// The file that a job has made, with buttons that open it or go on to the next. Hidden until announce().
class ResultCard : public QFrame {
  Q_OBJECT

public:
  ResultCard();

  // Shows the card and, unless the user has gone on to another page, the export notice.
  void announce(const QString& title, const Path& output);

signals:
  void nextRequested();
  void openFailed(const QString& title, const QString& message);

private:
  Path output_;
  QLabel* title_;
  ClippedPathCaption* name_;
};

}  // namespace velmora::gui
