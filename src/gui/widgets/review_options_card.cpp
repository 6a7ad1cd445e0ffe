/*
 * Builds three rows of exclusive segments and keeps the chosen party, style and mode in options_.
 * Each row writes straight into its own member of options_ through a reference, then emits
 * optionsChanged(), so a listener that calls options() sees the new choice.
 */
#include "gui/widgets/review_options_card.h"

#include "gui/widgets/controls.h"

namespace velmora::gui {
namespace {

constexpr int CARD_WIDTH = 340;

}  // namespace

ReviewOptionsCard::ReviewOptionsCard() {
  setFixedWidth(CARD_WIDTH);
  auto* key_button = new ActionButton("API 密钥", "settings", ButtonVariant::Ghost);
  connect(key_button, &QPushButton::clicked, this, &ReviewOptionsCard::keyChangeRequested);
  QBoxLayout* heading = make_card_heading("clipboard_check", "审核设置");
  heading->addWidget(key_button);

  QBoxLayout* column = make_card(this);
  column->addLayout(heading);
  for (QBoxLayout* chooser : {build_chooser("审核立场", review::LEGAL_REVIEW_PARTY_CHOICES, options_.party),
                              build_chooser("审核风格", review::LEGAL_REVIEW_STYLE_CHOICES, options_.style),
                              build_chooser("审核模式", review::LEGAL_REVIEW_MODE_CHOICES, options_.mode)}) {
    column->addLayout(chooser);
    column->addStretch(1);
  }
}

QBoxLayout* ReviewOptionsCard::build_chooser(const QString& caption,
                                             std::span<const review::ReviewChoice> choices,
                                             review::ReviewChoice& chosen) {
  QLabel* summary = make_label({}, "choiceSummary");
  auto* track = new QFrame;
  track->setObjectName("segmentTrack");
  // Auto-exclusive buttons form a group by their parent, so each chooser needs a track of its own.
  // On a shared parent, choosing a style would uncheck the party.
  QBoxLayout* segments = make_row(track, 2, QMargins() + 3);
  for (const review::ReviewChoice& choice : choices) {
    auto* segment = new QPushButton(QString::fromUtf8(choice.title));
    segment->setCheckable(true);
    segment->setAutoExclusive(true);
    segment->setCursor(Qt::PointingHandCursor);
    segment->setFocusPolicy(Qt::TabFocus);
    connect(segment, &QPushButton::toggled, this, [this, summary, choice, &chosen](bool checked) {
      // A switch toggles two segments, and only the one that becomes checked reports it.
      if (!checked) return;
      chosen = choice;
      summary->setText(QString::fromUtf8(choice.summary));
      emit optionsChanged();
    });
    segments->addWidget(segment, 1);
    // This comes after connect(), so that the initial choice also fills in the summary. The
    // optionsChanged() that it emits falls within the constructor, before an owner can have
    // connected. If no id matches, no segment is checked and the summary stays blank.
    segment->setChecked(choice.id == chosen.id);
  }
  QBoxLayout* chooser = make_column(nullptr, 6);
  chooser->addWidget(make_label(caption, "choiceCaption"));
  chooser->addWidget(track);
  chooser->addWidget(summary);
  return chooser;
}

}  // namespace velmora::gui
