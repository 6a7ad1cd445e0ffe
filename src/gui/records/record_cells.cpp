/*
 * Builds the small widgets that fill the rows of the records tables: document cells, pills and
 * badges. The functions keep no state, and each returns a new widget for the caller to place. The
 * object names and the kind and severity properties are what a style sheet can match, so renaming
 * one can cost a widget its look.
 */
#include "gui/records/record_cells.h"

#include <array>

#include "gui/icons/glyph_atlas.h"
#include "gui/records/record_texts.h"
#include "gui/widgets/clipped_path_caption.h"

namespace velmora::gui {

QWidget* make_doc_cell(const QString& title, const QString& subtitle, const GlyphLabel::Source& chip) {
  auto* icon = new GlyphLabel(chip, RECORD_CHIP_SIZE);
  icon->setObjectName("recordsDocIcon");
  auto* name = new ClippedPathCaption;
  name->setObjectName("recordsDocName");
  name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  name->setFixedHeight(20);
  name->set_full_text(title.isEmpty() ? NO_VALUE : title);

  QBoxLayout* texts = make_column(nullptr, 1);
  // The stretches above and below keep the two lines centred in a tall row.
  texts->addStretch(1);
  texts->addWidget(name);
  texts->addWidget(make_label(subtitle, "recordsDocMeta"));
  texts->addStretch(1);

  auto* cell = new QWidget;
  cell->setObjectName("recordsDocCell");
  QBoxLayout* row = make_row(cell, 12, {0, 4, 8, 4});
  row->addWidget(icon, 0, Qt::AlignVCenter);
  row->addLayout(texts, 1);
  return cell;
}

QWidget* make_status_pill(const QString& text, StatusKind kind) {
  // Takes the mode as an argument, since the neutral colour depends on it; the other two are
  // fixed.
  const auto check = [kind](const TintMode& mode) {
    // In the order of StatusKind: Ok is 0 and green, Warn 1 and amber, Neutral 2 and muted. A new
    // kind needs an entry here and in the names below, or at() throws.
    const std::array<QString, 3> colors{"#15803D", "#D97706", mode.text_muted};
    return lucide_stroke_icon("check_circle_2", colors.at(static_cast<std::size_t>(kind)), 12);
  };
  auto* pill = new QFrame;
  pill->setObjectName("recordsStatusPill");
  pill->setProperty("kind", std::array{"ok", "warn", "neutral"}.at(static_cast<std::size_t>(kind)));
  // Maximum keeps the pill from growing wider than its contents ask.
  pill->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  QBoxLayout* row = make_row(pill, 4, {8, 3, 10, 3});
  row->addWidget(new GlyphLabel(check, 12), 0, Qt::AlignVCenter);
  row->addWidget(make_label(text, "recordsStatusPillText"), 0, Qt::AlignVCenter);
  return pill;
}

QLabel* make_mode_badge(const QString& text) {
  return make_label(text, "recordsModeBadge", Qt::AlignCenter);
}

QLabel* make_style_badge(const QString& text) {
  return make_label(text, "recordsStyleBadge", Qt::AlignCenter);
}

QLabel* make_stance_label(const QString& text) {
  return make_label(text, "recordsStanceLabel");
}

QLabel* make_risk_pill(review::Severity severity, const QString& suffix) {
  // Indexed by the number of the severity, so the array must follow the order of that enum; a
  // value past the third throws.
  const char* level = std::array{"高", "中", "低"}.at(static_cast<std::size_t>(severity));
  QLabel* pill = make_label(level + suffix, "recordsRiskPill", Qt::AlignCenter);
  pill->setProperty("severity", QString::fromUtf8(review::severity_name(severity)));
  return pill;
}

QWidget* make_risk_pills(const RiskCounts& counts) {
  const auto pill = [](review::Severity severity, std::int64_t count) {
    // The space parts the level from the number: a count of 3 at High reads 高 3.
    return make_risk_pill(severity, " " + QString::number(count));
  };
  using enum review::Severity;
  return make_packed_cell({pill(High, counts.high), pill(Mid, counts.mid), pill(Low, counts.low)},
                          "recordsRiskPills");
}

QWidget* make_packed_cell(const QWidgetList& widgets, const QString& object_name) {
  auto* cell = new QWidget;
  cell->setObjectName(object_name);
  QBoxLayout* row = make_row(cell, 6);
  for (QWidget* widget : widgets) row->addWidget(widget, 0, Qt::AlignVCenter);
  // The stretch takes the width left over, so the widgets stay packed at the left.
  row->addStretch(1);
  return cell;
}

}  // namespace velmora::gui
