#pragma once

#include "gui/records/records_panel.h"
#include "gui/widgets/mapping_display.h"

namespace velmora::gui {

// The page of the masking jobs within `scope`, newest first.
class VadedarRecordsPanel : public RecordsPanel {
  Q_OBJECT

public:
  explicit VadedarRecordsPanel(const RecordsPanelOptions& options,
                               records::KindScope scope = records::KindScope::All, QWidget* parent = nullptr);

private:
  // A record with what is slow to find out about it.
  struct Job {
    Path history_path;
    records::VadedarHistoryRecord record;
    MappingDisplayRows mapping;
    QString file_size;
  };
  using SharedJob = std::shared_ptr<const Job>;

  static SharedJob describe(const Path& history_path, records::VadedarHistoryRecord record);
  std::function<Listing()> page_reader(const PageRequest& request) override;
  void fill_row(int row, const Job& job);
  void fill_menu(QMenu& menu, const SharedJob& job);
  void open_mapping_drawer(const SharedJob& job);
  void export_record(const records::VadedarHistoryRecord& record);

  records::KindScope scope_;
};

}  // namespace velmora::gui
