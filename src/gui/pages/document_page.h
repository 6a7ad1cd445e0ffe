#pragma once

#include "gui/pages/masking_page.h"
#include "gui/widgets/drop_zone.h"

namespace velmora::gui {

// 文档脱敏: masks a Word or PDF file into a copy beside it.
class DocumentPage : public MaskingPage {
  Q_OBJECT

public:
  explicit DocumentPage(MaskRunner& runner);

private:
  QFrame* build_upload_card();
  QFrame* build_result_card();
  void start_over();
  void refresh_controls() override;
  void show_outcome(const MaskOutcome& outcome) override;

  std::optional<Path> output_path_;
  DropZone* zone_;
  QPushButton* remove_button_;
  QPushButton* start_button_;
  QLabel* result_title_;
  ClippedPathCaption* result_name_;
  QFrame* upload_card_;
  QFrame* result_card_;
  QWidget* tips_;
};

}  // namespace velmora::gui
