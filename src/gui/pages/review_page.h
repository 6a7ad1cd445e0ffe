#pragma once

#include "gui/pages/job_page.h"
#include "gui/pages/review_runner.h"
#include "gui/widgets/result_card.h"
#include "gui/widgets/review_options_card.h"
#include "gui/widgets/upload_card.h"

namespace velmora::gui {

// 合同审核: has the review service comment on a Word or PDF contract, in a copy beside it.
class ReviewPage : public JobPage {
  Q_OBJECT

public:
  // `program` is our own, which makes the requests.
  explicit ReviewPage(Path program);

signals:
  void reviewRecorded();

protected:
  void showEvent(QShowEvent* event) override;

private:
  void connect_runner();
  bool load_service();
  void show_disclosure();
  void caption_file();
  void start();
  void ask_for_key(const QString& complaint, bool then_start);
  void show_result(const jobs::ReviewResult& result);
  void start_over();
  void refresh_controls() override;

  Path program_;
  review::ReviewService service_;
  bool key_is_temporary_ = false;
  NoticeList* disclosure_;
  QWidget* form_;
  UploadCard* upload_;
  ReviewOptionsCard* options_;
  ResultCard* result_;
  QFrame* findings_;
  QWidget* opinions_ = nullptr;  // inside findings_
  ReviewRunner runner_;
};

}  // namespace velmora::gui
