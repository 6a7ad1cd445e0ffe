/*
 * Keeps the whole text and shows it cut twice: first to 35 characters, then to the pixels at hand.
 * Setting the text and resizing both end in refresh_elide(). It starts from the whole text again,
 * so a caption that grows can get back what it had lost.
 */
#include "gui/widgets/clipped_path_caption.h"

#include "base/qt_text.h"
#include "gui/widgets/plain_tool_tip.h"

namespace velmora::gui {
namespace {

constexpr int MAX_DISPLAY_CHARS = 35;
constexpr int MIN_WIDTH = 16;
constexpr int PARENT_MARGIN = 24;

}  // namespace

QString elide_by_chars(const QString& text, int max_chars) {
  const Text characters = from_qstring(text);
  if (length(characters) <= max_chars) return text;
  // One place goes to the "…", and an odd rest favours the end: 35 leaves 34, so 17 and 17; 4
  // leaves 3, so 1 from the start and 2 from the end.
  const Offset budget = std::max(max_chars - 1, 0);
  return to_qstring(concat(after(characters, 0, budget / 2), U"…",
                           before(characters, length(characters), budget - budget / 2)));
}

ClippedPathCaption::ClippedPathCaption(QWidget* parent) : QLabel(parent) {
  setObjectName("wordSelectedFile");
  setTextFormat(Qt::PlainText);
  setAlignment(Qt::AlignCenter);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setFixedHeight(fontMetrics().height() + 4);
}

void ClippedPathCaption::set_full_text(const QString& text) {
  full_text_ = text;
  setToolTip(plain_tool_tip(text));
  refresh_elide();
}

QSize ClippedPathCaption::minimumSizeHint() const {
  return {MIN_WIDTH, QLabel::minimumSizeHint().height()};
}

void ClippedPathCaption::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  refresh_elide();
}

void ClippedPathCaption::refresh_elide() {
  // Below 16 pixels a caption with a parent measures by the parent instead: one 200 wide gives
  // 176.
  const bool laid_out = width() >= MIN_WIDTH || parentWidget() == nullptr;
  const int available = laid_out ? width() : parentWidget()->width() - PARENT_MARGIN;
  setText(fontMetrics().elidedText(elide_by_chars(full_text_, MAX_DISPLAY_CHARS), Qt::ElideMiddle,
                                   std::max(available, MIN_WIDTH)));
}

}  // namespace velmora::gui
