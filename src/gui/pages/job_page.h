#pragma once

#include "gui/pages/scrolling_page.h"
#include "gui/widgets/notice_list.h"
#include "gui/widgets/progress_card.h"

namespace velmora::gui {

// A page that runs one job at a time, and shows its progress, its failure and its warnings.
class JobPage : public ScrollingPage {
  Q_OBJECT

protected:
  JobPage();

  // Appends the three cards, all hidden, to the column.
  void add_status_cards();

  ProgressCard* progress() const { return progress_; }
  void begin_progress(const QString& title);
  void end_progress();

  void show_failure(const QString& title, const QString& message);
  void show_warnings(const QStringList& warnings);
  void clear_notices();

private:
  // Called when the progress begins and ends.
  virtual void refresh_controls() = 0;

  ProgressCard* progress_;
  NoticeList* failure_;
  NoticeList* warnings_;
};

}  // namespace velmora::gui
