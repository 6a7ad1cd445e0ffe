#pragma once

#include "gui/records/records_panel.h"

namespace velmora::gui {

// The page of the contract reviews, newest first. A review's opinions are read only when its sheet opens.
class ReviewRecordsPanel : public RecordsPanel {
  Q_OBJECT

public:
  explicit ReviewRecordsPanel(const RecordsPanelOptions& options, QWidget* parent = nullptr);

private:
  using Record = records::ReviewHistoryRecord;

  std::function<Listing()> page_reader(const PageRequest& request) override;
  void fill_row(int row, const Record& record);
  void fill_menu(QMenu& menu, const Path& history_path, const Record& record);
  void open_opinions_drawer(const Path& history_path, const Record& record);
  void export_record(const Record& record);
};

}  // namespace velmora::gui
