#pragma once

#include <QLabel>
#include <array>

#include "records/audit_journal.h"

namespace velmora::gui {

// How many high, middle and low risks a review has found, on three cards.
class RiskSummary : public QWidget {
public:
  RiskSummary();

  void set_counts(const records::FinishedReview& review);

private:
  std::array<QLabel*, 3> counts_{};
};

}  // namespace velmora::gui
