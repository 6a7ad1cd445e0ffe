#pragma once

#include <QPointer>

#include "gui/pages/job_page.h"
#include "gui/pages/mask_runner.h"
#include "gui/widgets/mapping_card.h"

namespace velmora::gui {

// What the two masking pages share: a job for the worker, and its mapping.
class MaskingPage : public JobPage {
  Q_OBJECT

public:
  virtual void refresh_theme() { mapping_->refresh_theme(); }

protected:
  explicit MaskingPage(MaskRunner& runner);

  // Appends the shared cards, all hidden, to the column.
  void add_job_cards();

  bool busy() const { return job_; }
  void start_job(MaskRequest request);
  void clear_job_cards();

private:
  // Called before refresh_controls() when the job has succeeded.
  virtual void show_outcome(const MaskOutcome& outcome) = 0;

  void end_job();

  MaskRunner& runner_;
  QPointer<MaskJob> job_;
  MappingCard* mapping_;
};

}  // namespace velmora::gui
