// The search box and the bar above a records table. They only report; the page searches and filters.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "records/audit_journal.h"
#include "records/job_journal.h"

namespace velmora::gui {

QLineEdit* make_records_search_input(QWidget* parent = nullptr);

// Gives the field's placeholder the active mode's muted colour.
void muted_field_palette(QWidget* field);

// Calls `on_reload` once the typing pauses, and at once when it ends, for as long as `owner` lives.
void bind_records_search_reload(QLineEdit* edit, const std::function<void()>& on_reload, QObject* owner);

// The search box, a selector whose first option lets everything through, and the count.
class RecordsFilterBar : public QFrame {
  Q_OBJECT

public:
  QLineEdit* search_edit() const { return search_edit_; }

  // `shown` is how many of the records match.
  void set_count(int total, std::optional<int> shown = std::nullopt);
  // Back to the first option, without a signal.
  void reset_selector();

signals:
  // At every change of the search text or of the selector.
  void changed();

protected:
  RecordsFilterBar(const QString& selector_name, int selector_width, QWidget* parent);

  QComboBox* selector() const { return selector_; }

private:
  QLineEdit* search_edit_;
  QComboBox* selector_;
  QLabel* count_label_;
};

class VadedarRecordsFilterBar : public RecordsFilterBar {
public:
  explicit VadedarRecordsFilterBar(QWidget* parent = nullptr, bool show_type_filter = true);

  // What the selector says, also while the page is hidden.
  records::KindScope type_filter_kind() const;
};

class ReviewRecordsFilterBar : public RecordsFilterBar {
public:
  explicit ReviewRecordsFilterBar(QWidget* parent = nullptr);

  // Lists the known styles and then the further ones of `reviews`. Keeps the choice if it can; no signal.
  void rebuild_style_options(const std::vector<records::ReviewHistoryRecord>& reviews);
  // Empty for all styles.
  std::string style_filter_id() const;
};

}  // namespace velmora::gui
