#pragma once

#include <QPointer>

#include "gui/pages/mask_runner.h"
#include "gui/pages/scrolling_page.h"
#include "gui/widgets/mapping_card.h"
#include "gui/widgets/notice_list.h"
#include "gui/widgets/progress_card.h"

namespace velmora::gui {

// What the two masking pages share: one job at a time, with its progress, failure, warnings and mapping.
class MaskingPage : public ScrollingPage {
  Q_OBJECT

public:
  virtual void refresh_theme() { mapping_->refresh_theme(); }

protected:
  explicit MaskingPage(MaskRunner& runner);

  // Appends the shared cards, all hidden, to the column.
  void add_job_cards();

  bool busy() const { return job_; }
  void start_job(MaskRequest request);
  void show_failure(const QString& title, const QString& message);
  void clear_job_cards();

private:
  // Called whenever busy() has changed; after show_outcome() when the job has succeeded.
  virtual void refresh_controls() = 0;
  virtual void show_outcome(const MaskOutcome& outcome) = 0;

  void end_job();

  MaskRunner& runner_;
  QPointer<MaskJob> job_;
  ProgressCard* progress_;
  NoticeList* failure_;
  NoticeList* warnings_;
  MappingCard* mapping_;
};

}  // namespace velmora::gui
