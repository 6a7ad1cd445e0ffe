/*
 * Lays out one card for each risk level and fills in the counts of a review. The constructor
 * leaves the numbers blank until set_counts() is called. Both rely on the same order in counts_:
 * high, middle, low.
 */
#include "gui/widgets/risk_summary.h"

#include "gui/theme/spacing_scale.h"
#include "gui/widgets/controls.h"

namespace velmora::gui {

RiskSummary::RiskSummary() {
  const struct {
    QString object_name, title, meaning;
  } levels[] = {
      {"highRiskCount", "高风险", "可能无效或造成重大损失"},
      {"midRiskCount", "中风险", "约定不明或权责失衡"},
      {"lowRiskCount", "低风险", "表述或程序上的瑕疵"},
  };
  QBoxLayout* strip = make_row(this, CARD_SPACING);
  // The loop takes its length from counts_ and indexes levels with it, so a new level needs an
  // entry in both, and a line in set_counts().
  for (std::size_t level = 0; level < counts_.size(); ++level) {
    counts_[level] = make_label({}, levels[level].object_name, Qt::AlignCenter);
    QBoxLayout* texts = make_column(nullptr, 0);
    texts->addWidget(make_label(levels[level].title, "cardTitle"));
    texts->addWidget(make_label(levels[level].meaning, "cardHint"));
    QBoxLayout* row = make_row(nullptr, ACTION_BAR_SPACING);
    row->addWidget(counts_[level]);
    row->addLayout(texts, 1);
    auto* card = new QFrame;
    make_card(card)->addLayout(row);
    strip->addWidget(card, 1);
  }
}

void RiskSummary::set_counts(const records::FinishedReview& review) {
  counts_[0]->setText(QString::number(review.risk_high));
  counts_[1]->setText(QString::number(review.risk_mid));
  counts_[2]->setText(QString::number(review.risk_low));
}

}  // namespace velmora::gui
