#pragma once

#include <QDialog>

#include "gui/records/vadedar_records_panel.h"

namespace velmora::gui {

// The page of the masking jobs as a window of its own.
class VadedarHistoryBrowser : public QDialog {
public:
  VadedarHistoryBrowser(QWidget* parent, const RecordsPanelOptions& options,
                        records::KindScope scope = records::KindScope::All);
};

}  // namespace velmora::gui
