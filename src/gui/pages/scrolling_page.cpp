/*
 * Sets up a vertically scrolling column for pages to fill with cards.
 */
#include "gui/pages/scrolling_page.h"

#include <QTimer>

#include "gui/theme/spacing_scale.h"
#include "gui/widgets/controls.h"

namespace velmora::gui {

ScrollingPage::ScrollingPage() {
  setObjectName("pageScroll");
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget;
  content->setObjectName("pageContent");
  column_ = make_column(content, CARD_SPACING, CONTENT_MARGINS);
  setWidget(content);
}

void ScrollingPage::reveal(QWidget* card) {
  // The zero timer lets pending layout work go first. With `card` as its context, the call is
  // dropped if the card is deleted before then.
  QTimer::singleShot(0, card, [this, card] {
    if (card->isVisible()) ensureWidgetVisible(card, 0, CONTENT_MARGINS.bottom());
  });
}

}  // namespace velmora::gui
