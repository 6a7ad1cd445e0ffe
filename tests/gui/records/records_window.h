// The real window on one of its records pages, over this test's own database.
#pragma once

#include <gmock/gmock.h>

#include "gui/records/records_panel.h"
#include "gui/window_driver.h"

namespace velmora::test {

class RecordsWindow : public WindowDriver {
public:
  // Opens the page with that title, and waits for its rows.
  explicit RecordsWindow(const QString& page);

  gui::RecordsHistoryTable* table() const { return find<gui::RecordsHistoryTable>(); }
  gui::SideSheet* sheet() const { return find<gui::SideSheet>(); }
  // Of the rows on show, in order.
  std::vector<std::string> ids() const;

  // These wait for the rows that follow.
  void reloading(const std::function<void()>& action) const;
  void search(const QString& text) const;
  void filter(const QString& option) const;

  // Where a cell lies in the window, for events that must find their own way to a widget.
  QPoint point_of(int row, int column) const;
  void click_row(int row) const;
  // With the right button.
  void choose_from_menu(int row, const QString& entry) const;
  void wait_for_dialog(const QString& text) const;
};

}  // namespace velmora::test
