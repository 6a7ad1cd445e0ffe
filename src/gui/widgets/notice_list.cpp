/*
 * A message box whose tone is settled once, in the constructor, through its object name and icon.
 * show_messages replaces the title and the text together and decides from the list whether the box
 * is seen at all, so an owner clears it by passing an empty list.
 */
#include "gui/widgets/notice_list.h"

#include "gui/icons/glyph_atlas.h"
#include "gui/theme/typeface.h"
#include "gui/widgets/controls.h"

namespace velmora::gui {

NoticeList::NoticeList(Tone tone)
    : title_(make_label({}, "noticeTitle")), body_(make_label({}, "noticeBody")) {
  const bool failure = tone == Tone::Failure;
  setObjectName(failure ? "failureNotice" : "warningNotice");
  apply_web_info_title_font(title_);
  apply_web_info_body_font(body_);
  body_->setWordWrap(true);
  body_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // A long path has no place to break at, and must not widen the page.
  body_->setMinimumWidth(1);

  // Only the tone is captured. The colour comes from the mode passed in, so the icon can follow a
  // change of theme.
  auto* icon = new GlyphLabel(
      [failure](const TintMode& mode) {
        const SeverityColors& colors = severity_colors(mode);
        return lucide_stroke_icon(failure ? "info" : "triangle_alert",
                                  failure ? colors.high_fg : colors.mid_fg, 18);
      },
      20);
  QBoxLayout* texts = make_column(nullptr, 4);
  texts->addWidget(title_);
  texts->addWidget(body_);
  QBoxLayout* row = make_row(this, 10, {16, 12, 16, 12});
  row->addWidget(icon, 0, Qt::AlignTop);
  row->addLayout(texts, 1);
  hide();
}

void NoticeList::show_messages(const QString& title, const QStringList& messages) {
  title_->setText(title);
  // Two messages a and b become "· a" and "· b" on lines of their own, while a single one gets no
  // dot. value(0) of an empty list is an empty string.
  body_->setText(messages.size() > 1 ? "· " + messages.join("\n· ") : messages.value(0));
  setVisible(!messages.isEmpty());
}

}  // namespace velmora::gui
