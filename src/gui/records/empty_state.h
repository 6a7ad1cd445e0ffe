#pragma once

#include <QLabel>

namespace velmora::gui {

// What a records page shows in the place of a table without rows.
class RecordsEmptyState : public QFrame {
public:
  explicit RecordsEmptyState(QWidget* parent = nullptr);

  void set_message(const QString& title, const QString& hint = {});

private:
  QLabel* title_;
  QLabel* hint_;
};

}  // namespace velmora::gui
