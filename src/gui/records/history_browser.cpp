/*
 * Puts a records panel and a close button into a dialog window.
 */
#include "gui/records/history_browser.h"

namespace velmora::gui {

VadedarHistoryBrowser::VadedarHistoryBrowser(QWidget* parent, const RecordsPanelOptions& options,
                                             records::KindScope scope)
    : QDialog(parent) {
  setObjectName("vadedarHistoryBrowser");
  setWindowTitle("数据脱敏 · 脱敏记录");
  resize(880, 520);
  auto* panel = new VadedarRecordsPanel(options, scope);
  // The panel would otherwise search its ancestors by name for a host, and could open its side
  // sheet over one behind this dialog.
  panel->set_drawer_host_provider([this] { return this; });
  auto* close = new ActionButton("关闭", {});
  close->setAutoDefault(false);  // Enter in the search box must not close the window
  connect(close, &QPushButton::clicked, this, &QDialog::reject);

  auto* column = new QVBoxLayout(this);
  column->addWidget(panel);
  column->addWidget(close, 0, Qt::AlignRight);
}

}  // namespace velmora::gui
