#pragma once

#include <QFrame>
#include <array>
#include <vector>

#include "records/journal_table.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace velmora::gui {

inline constexpr std::array PAGE_SIZE_OPTIONS{10, 20, 50};

// The items on `page`, or on the nearest page that there is, and the number of that page.
template <class Item>
std::pair<std::vector<Item>, int> slice_for_page(const std::vector<Item>& items, int page, int page_size) {
  const int total = static_cast<int>(items.size());
  const int size = std::max(page_size, 1);
  page = records::clamp_page(page, total, size);
  const auto first = items.begin() + (page - 1) * size;
  return {{first, first + std::min<std::ptrdiff_t>(size, items.end() - first)}, page};
}

// The bar under a table whose owner fetches the rows a page at a time. It is hidden while there are no rows.
class PageStepperBar : public QFrame {
  Q_OBJECT

public:
  explicit PageStepperBar(QWidget* parent = nullptr);

  // Counted from 1.
  int page() const { return page_; }
  int page_size() const { return page_size_; }

  void reset_to_first_page();
  // A page that is now beyond the end becomes the last one.
  void set_total(int total, bool reset_page = false);
  void refresh_theme();

signals:
  // The user chose another page or page size. The owner's own calls never emit it.
  void changed();

private:
  QPushButton* make_step_button(const QString& text, int step);
  QComboBox* make_size_chooser();
  void refresh_controls();

  int page_ = 1;
  int page_size_ = records::DEFAULT_PAGE_SIZE;
  int total_ = 0;
  QLabel* summary_label_;
  QLabel* page_label_;
  QPushButton* prev_btn_;
  QPushButton* next_btn_;
};

}  // namespace velmora::gui
