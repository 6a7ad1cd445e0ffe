// Tells the user that a file was exported, and offers to open it or its folder.
#pragma once

#include "base/files.h"
#include "gui/widgets/overlay.h"

class QBoxLayout;
class QFrame;

namespace velmora::gui {

// Each is true when the desktop took the request. Of a file that is gone, the former folder still opens.
bool open_local_file(const Path& path);
bool open_containing_folder(const Path& path);

// A card in the middle of the window of `parent`, accepted when the user chooses to open something. Make it
// with new: it deletes itself once it is answered.
class DeliveryNotice : public Overlay {
public:
  DeliveryNotice(QWidget* parent, Path saved_path);

protected:
  void mousePressEvent(QMouseEvent* event) override;
  // No key answers it.
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  QBoxLayout* make_head_row();
  QBoxLayout* make_action_row();

  Path saved_path_;
  QFrame* shell_;
};

// Without a delay, returns once the notice is answered. With one, returns at once, and shows nothing if
// `parent` is gone by then.
void show_delivery_notice(QWidget* parent, const Path& saved_path, int delay_ms = 0);

}  // namespace velmora::gui
