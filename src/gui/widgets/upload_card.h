#pragma once

#include "gui/widgets/drop_zone.h"

class QPushButton;

namespace velmora::gui {

// A drop zone over the buttons that remove its file and start a job on it.
class UploadCard : public QFrame {
  Q_OBJECT

public:
  // Files may be dropped anywhere on `page`, where Ctrl+O asks for one. Takes ownership of `start_button`.
  UploadCard(UploadPolicy policy, QWidget* page, QPushButton* start_button);

  DropZone* zone() const { return zone_; }

  // While a job runs, the card takes no file and starts nothing.
  void set_busy(bool busy);
  // The start button when there is a file, else the page.
  void focus_next_step();

signals:
  void startRequested(const Path& file);

private:
  QWidget* page_;
  DropZone* zone_;
  QPushButton* remove_button_;
  QPushButton* start_button_;
};

}  // namespace velmora::gui
