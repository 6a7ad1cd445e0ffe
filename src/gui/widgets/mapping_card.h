#pragma once

#include <QFrame>
#include <QLabel>
#include <QTableWidget>

#include "gui/widgets/mapping_display.h"
#include "gui/widgets/page_stepper.h"

namespace velmora::gui {

// The mapping of a result, a page at a time, under a line that sums it up. Hidden while it has no rows.
class MappingCard : public QFrame {
  Q_OBJECT

public:
  MappingCard();

  void set_rows(MappingDisplayRows rows);
  void refresh_theme();

private:
  void show_page();

  MappingDisplayRows rows_;
  QLabel* summary_;
  QTableWidget* table_;
  PageStepperBar* pager_;
};

}  // namespace velmora::gui
