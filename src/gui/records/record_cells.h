// The widgets in the rows of the records tables. The caller owns each; their texts are shown as they stand.
#pragma once

#include "doc/review/review_issue.h"
#include "gui/widgets/controls.h"

namespace velmora::gui {

inline constexpr int RECORD_CHIP_SIZE = 36;

// The chip, and beside it the name, shortened to fit, over a second line.
QWidget* make_doc_cell(const QString& title, const QString& subtitle, const GlyphLabel::Source& chip);

enum class StatusKind { Ok, Warn, Neutral };
QWidget* make_status_pill(const QString& text, StatusKind kind = StatusKind::Ok);

QLabel* make_mode_badge(const QString& text);
QLabel* make_style_badge(const QString& text);
QLabel* make_stance_label(const QString& text);

struct RiskCounts {
  std::int64_t high = 0;
  std::int64_t mid = 0;
  std::int64_t low = 0;
};

// "高", "中" or "低" and then `suffix`, in the colours of that level.
QLabel* make_risk_pill(review::Severity severity, const QString& suffix);
// 高 3, 中 0, 低 1.
QWidget* make_risk_pills(const RiskCounts& counts);

// The widgets side by side at their own sizes, at the left end of a cell.
QWidget* make_packed_cell(const QWidgetList& widgets, const QString& object_name = {});

}  // namespace velmora::gui
