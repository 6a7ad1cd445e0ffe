#pragma once

#include "gui/pages/masking_page.h"
#include "gui/widgets/result_card.h"
#include "gui/widgets/upload_card.h"

namespace velmora::gui {

// 文档脱敏: masks a Word or PDF file into a copy beside it.
class DocumentPage : public MaskingPage {
  Q_OBJECT

public:
  explicit DocumentPage(MaskRunner& runner);

private:
  void start_over();
  void refresh_controls() override;
  void show_outcome(const MaskOutcome& outcome) override;

  UploadCard* upload_;
  ResultCard* result_;
  QWidget* tips_;
};

}  // namespace velmora::gui
