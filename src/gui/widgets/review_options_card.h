#pragma once

#include <QFrame>
#include <span>

#include "doc/review/review_choices.h"

class QBoxLayout;

namespace velmora::gui {

// Where the user chooses the party, the style and the mode of a review.
class ReviewOptionsCard : public QFrame {
  Q_OBJECT

public:
  ReviewOptionsCard();

  const review::ReviewOptions& options() const { return options_; }

signals:
  void optionsChanged();
  void keyChangeRequested();

private:
  QBoxLayout* build_chooser(const QString& caption, std::span<const review::ReviewChoice> choices,
                            review::ReviewChoice& chosen);

  review::ReviewOptions options_;
};

}  // namespace velmora::gui
