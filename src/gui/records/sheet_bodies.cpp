/*
 * Builds what the side sheet shows: for a masked document a table of its replacements, for a
 * review a scrolling list of opinion cards. Both bodies start with a row of figures. The opinions
 * are kept by the list itself, which turns them into cards in batches as the user scrolls. Each
 * card splits its comment at the known captions, so that advice and rewritten text stand apart.
 */
#include "gui/records/sheet_bodies.h"

#include <QScrollArea>
#include <QScrollBar>

#include "base/qt_text.h"
#include "base/regex.h"
#include "doc/review/issue_anchors.h"
#include "gui/theme/spacing_scale.h"
#include "gui/theme/typeface.h"
#include "gui/widgets/mapping_table_header.h"
#include "gui/widgets/substitution_grid.h"

namespace velmora::gui {
namespace {

constexpr QMargins BODY_MARGINS{24, 20, 24, 20};
// The padding on both sides, and a little to spare.
constexpr int CELL_ROOM = 2 * MAPPING_TABLE_CELL_PAD_X + 10;
// Keeps a long review from building all its cards before the sheet can show.
constexpr std::size_t CARDS_AT_A_TIME = 24;

// 修改建议：改为三十日。AI修改后：乙方应于三十日内付款。
const Regex RE_COMMENT_SECTION{UR"((?s)(修改建议|AI修改后)：(.*?)(?=修改建议：|AI修改后：|\z))"};

struct Figure {
  QString caption;
  QString value;
  QString severity;  // colours it, if there is one
};

// The equal stretch gives the tiles the same width whatever they hold. The row has no parent yet,
// so the caller has to add it to a layout.
QBoxLayout* make_figure_row(const std::vector<Figure>& figures) {
  QBoxLayout* row = make_row(nullptr, 12);
  for (const Figure& figure : figures) {
    auto* tile = new QFrame;
    tile->setObjectName("sheetFigure");
    tile->setProperty("severity", figure.severity);
    QBoxLayout* column = make_column(tile, 0, {16, 10, 16, 10});
    column->addWidget(make_label(figure.caption, "sheetFigureCaption"));
    column->addWidget(make_label(figure.value, "sheetFigureValue"));
    row->addWidget(tile, 1);
  }
  return row;
}

// Measures only the text with the most UTF-8 bytes: three ideographs take 9 and so win over eight
// digits. The text's width is held between 40 and 130 before the cell's room is added, so a text
// of 200 pixels gets 130 and an empty list 40.
int fitted_width(const MappingDisplayRows& rows, QString MappingDisplayRow::*text, int pixel_size) {
  // By bytes, so that ideographs count for more than digits.
  const auto longest =
      std::ranges::max_element(rows, {}, [text](const auto& row) { return (row.*text).toUtf8().size(); });
  const QFontMetrics metrics(make_app_font(pixel_size, QFont::Medium));
  return CELL_ROOM +
         std::clamp(longest == rows.end() ? 0 : metrics.horizontalAdvance((*longest).*text), 40, 130);
}

QLabel* make_paragraph(TextView text, const QString& object_name) {
  QLabel* label = make_label(to_qstring(trim(text)), object_name);
  label->setWordWrap(true);
  label->setMinimumWidth(1);  // or one long word would widen every card
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

// Text before the first caption becomes a paragraph without a heading, and a comment with no
// caption is all such text. From 付款期过长。修改建议：改为三十日。 come the paragraph 付款期过长。 and, under the
// caption 修改建议, the paragraph 改为三十日。
void add_comment(QBoxLayout* card, TextView stored_comment) {
  const Text comment = review::relabel_comment(stored_comment);
  // Group 1 is the caption and group 2 its text, which may span lines and ends at the next caption
  // or at the end of the comment. A caption counts only with its full-width colon. The lead below
  // is a view into `comment`, which must therefore outlive it.
  const auto sections = RE_COMMENT_SECTION.find_all(comment);
  const TextView lead =
      trim(sections.empty() ? TextView(comment) : slice(comment, 0, sections.front().start()));
  if (!lead.empty()) card->addWidget(make_paragraph(lead, "opinionText"));
  for (const Match& section : sections) {
    const bool rewrite = section.text(1) == U"AI修改后";
    QBoxLayout* column = make_column(nullptr, rewrite ? 4 : 2);
    column->addWidget(make_label(to_qstring(section.text(1)), "opinionCaption"));
    column->addWidget(make_paragraph(section.text(2), rewrite ? "opinionRewrite" : "opinionText"));
    card->addLayout(column);
  }
}

QFrame* make_opinion_card(std::size_t number, const review::ReviewIssue& opinion) {
  QBoxLayout* heading = make_row(nullptr, 8);
  heading->addWidget(make_label(QString("意见 %1").arg(number), "cardTitle"));
  // Severity is optional, and an opinion without one gets no pill.
  if (opinion.severity) heading->addWidget(make_risk_pill(*opinion.severity, "风险"), 0, Qt::AlignVCenter);
  heading->addStretch(1);

  auto* card = new QFrame;
  card->setObjectName("opinionCard");
  QBoxLayout* column = make_column(card, 10, {16, 14, 16, 16});
  column->addLayout(heading);
  // A blank quote would leave an empty box on the card.
  if (!trim(opinion.quote).empty()) column->addWidget(make_paragraph(opinion.quote, "opinionQuote"));
  add_comment(column, opinion.comment);
  return card;
}

// Makes further cards as the user nears the end of those that there are.
class OpinionList : public QScrollArea {
public:
  // Takes the opinions by value, since cards are still made from them long after the caller has
  // returned. cards_ starts without a parent and is adopted when it is added to the column below.
  OpinionList(QBoxLayout* figures, review::ReviewIssues opinions)
      : opinions_(std::move(opinions)), cards_(make_column(nullptr, 12)) {
    setObjectName("reviewOpinions");
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    content->setObjectName("reviewOpinionsContent");
    QBoxLayout* column = make_column(content, 16, BODY_MARGINS);
    column->addLayout(figures);
    column->addLayout(cards_);
    if (opinions_.empty()) {
      column->addWidget(make_sheet_message("暂无审阅意见"), 1);
    } else {
      // Takes up the spare height, so that a few cards keep their size and stay at the top.
      column->addStretch(1);
    }
    add_cards();
    setWidget(content);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int position) {
      // True within one viewport height of the end: with a maximum of 3000 and a height of 600,
      // from position 2401 on. The new cards raise the maximum, which puts the next batch off
      // until the user nears the end again.
      if (position > verticalScrollBar()->maximum() - height()) add_cards();
    });
  }

private:
  void add_cards() {
    // The number of cards is also the index of the next opinion, so nothing else may be put into
    // this layout. Sixty opinions come as 24, 24 and 12, and after that a call adds nothing.
    const std::size_t first = cards_->count();
    for (std::size_t index = first; index < std::min(first + CARDS_AT_A_TIME, opinions_.size()); ++index) {
      cards_->addWidget(make_opinion_card(index + 1, opinions_[index]));
    }
  }

  review::ReviewIssues opinions_;
  QBoxLayout* cards_;
};

}  // namespace

QWidget* build_mapping_drawer_content(const MappingDisplayRows& rows, const QString& file_size) {
  const QString& mode_id = get_active_mode().mode_id;
  QTableWidget* table = create_mapping_table(mode_id);
  table->setFocusPolicy(Qt::TabFocus);
  // Tab then moves on to the next control instead of walking through the cells.
  table->setTabKeyNavigation(false);
  table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  // The sheet is narrow, and the originals need the room.
  table->horizontalHeader()->setSectionResizeMode(MaskedColumn, QHeaderView::Fixed);
  table->setColumnWidth(TypeColumn, fitted_width(rows, &MappingDisplayRow::type, 12));
  table->setColumnWidth(MaskedColumn, fitted_width(rows, &MappingDisplayRow::masked, 13));
  populate_mapping_table(table, rows, mode_id);

  const HitStats stats = vadedar_hit_stats(rows);
  auto* content = new QWidget;
  QBoxLayout* column = make_column(content, 16, BODY_MARGINS);
  column->addLayout(make_figure_row({{"敏感字段", QString("%1 类").arg(stats.field_types)},
                                     {"脱敏次数", QString("%1 处").arg(stats.hits)},
                                     {"文件大小", file_size}}));
  // The table takes the height that is left and scrolls by itself, so the figures stay in view.
  column->addWidget(table, 1);
  return content;
}

// The counts are shown as given and are not checked against the opinions. The list copies the
// opinions, so the caller's need not outlive the call.
QWidget* build_review_opinions_content(const RiskCounts& counts, const review::ReviewIssues& opinions) {
  return new OpinionList(make_figure_row({{"高风险", QString::number(counts.high), "high"},
                                          {"中风险", QString::number(counts.mid), "mid"},
                                          {"低风险", QString::number(counts.low), "low"}}),
                         opinions);
}

QLabel* make_sheet_message(const QString& text) {
  return make_label(text, "reviewOpinionsEmpty", Qt::AlignCenter);
}

}  // namespace velmora::gui
