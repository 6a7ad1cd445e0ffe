/*
 * Turns a TintMode into the application's palette and style sheet. apply_appearance makes the mode
 * active, builds the palette from it, then joins the sheet files and has fill_tokens replace their
 * tokens with the values from tokens_of. set_style_property serves single widgets afterwards, when
 * a property that the rules select on changes.
 */
#include "gui/theme/style_sheet.h"

#include <QApplication>
#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QStyle>
#include <QWidget>
#include <stdexcept>

#include "gui/theme/spacing_scale.h"

namespace velmora::gui {
namespace {

// A key may hold only lowercase letters and underscores, or the pattern in fill_tokens cannot
// match it whole. A value must not be empty, because fill_tokens takes an empty one for an unknown
// token.
QHash<QString, QString> tokens_of(const TintMode& mode) {
  const SeverityColors& severity = severity_colors(mode);
  const auto pixels = [](int size) { return QString::number(size) + "px"; };
  return {
      {"shell", mode.shell},
      {"sidebar", mode.sidebar},
      {"sidebar_border", mode.sidebar_border},
      {"grip", mode.grip},
      {"stack_bg", mode.stack_bg},
      {"stack_border", mode.stack_border},
      {"input_bg", mode.input_bg},
      {"input_border", mode.input_border},
      {"panel_bg", mode.panel_bg},
      {"settings_bg", mode.settings_bg},
      {"settings_border", mode.settings_border},
      {"settings_hover_bg", mode.settings_hover_bg},
      {"settings_hover_border", mode.settings_hover_border},
      {"text", mode.text},
      {"text_strong", mode.text_strong},
      {"text_soft", mode.text_soft},
      {"text_muted", mode.text_muted},
      {"text_subtle", mode.text_subtle},
      {"sidebar_foreground", mode.sidebar_foreground},
      {"text_on_accent", mode.text_on_accent},
      {"text_disabled", mode.text_disabled},
      {"disabled_bg", mode.disabled_bg},
      {"disabled_border", mode.disabled_border},
      {"muted_bg", mode.muted_bg},
      {"success", mode.success},
      {"footer_text", mode.footer_text},
      {"primary", mode.primary},
      {"hover", mode.hover},
      {"primary_soft", mode.primary_soft},
      {"accent_fg", mode.accent_fg},
      {"icon_text", mode.icon_text},
      {"high_bg", severity.high_bg},
      {"high_fg", severity.high_fg},
      {"mid_bg", severity.mid_bg},
      {"mid_fg", severity.mid_fg},
      {"low_bg", severity.low_bg},
      {"low_fg", severity.low_fg},
      {"card_radius", pixels(CARD_RADIUS_PX)},
      {"nav_item_radius", pixels(NAV_ITEM_RADIUS_PX)},
      {"row_action_radius", pixels(RECORDS_ROW_ACTION_BTN_RADIUS)},
      {"scrollbar_width", pixels(TEXT_PAGE_SCROLLBAR_WIDTH)},
      {"scrollbar_gap", pixels(TEXT_PAGE_SCROLLBAR_EDGE_GAP)},
  };
}

// Controls that paint themselves, and the standard dialogs, take their colours from here and not from the
// desktop's theme, which may be dark.
QPalette palette_of(const TintMode& mode) {
  QPalette palette(QColor(mode.panel_bg), QColor(mode.panel_bg));
  for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    // Sets the role for all colour groups, so the disabled colour has to be set after it.
    palette.setColor(role, mode.text);
    palette.setColor(QPalette::Disabled, role, mode.text_disabled);
  }
  palette.setColor(QPalette::Base, mode.input_bg);
  palette.setColor(QPalette::AlternateBase, mode.shell);
  palette.setColor(QPalette::PlaceholderText, mode.footer_text);
  palette.setColor(QPalette::Highlight, mode.primary);
  palette.setColor(QPalette::HighlightedText, mode.text_on_accent);
  palette.setColor(QPalette::Link, mode.primary);
  return palette;
}

}  // namespace

QString fill_tokens(const QString& sheet, const TintMode& mode) {
  // The first group is the name, the second an optional opacity after a slash. The name matches
  // greedily, so @primary_soft is not read as @primary. The whole text is searched, so an @ before
  // a lowercase letter counts as a token even within a sheet's comment.
  static const QRegularExpression token(R"(@([a-z_]+)(?:/([0-9.]+))?)");
  const QHash<QString, QString> values = tokens_of(mode);
  QString filled;
  qsizetype copied = 0;
  for (const QRegularExpressionMatch& match : token.globalMatch(sheet)) {
    const QString value = values.value(match.captured(1));
    if (value.isEmpty()) throw std::logic_error("unknown style token " + match.captured().toStdString());
    filled += sheet.mid(copied, match.capturedStart() - copied);
    // In the paper_light mode @primary/0.12 becomes rgba(55, 118, 234, 31), while plain @primary
    // stays #3776EA.
    filled += match.hasCaptured(2) ? color_rgba(value, match.captured(2).toDouble()) : value;
    copied = match.capturedEnd();
  }
  // Adds what follows the last token, or the whole sheet when it has none.
  return filled + sheet.mid(copied);
}

QString global_style_sheet(const TintMode& mode) {
  QString sheet;
  // Sorting by name fixes the order of the rules, which matters because the later of two equally
  // specific rules wins.
  for (const QFileInfo& topic : QDir(":/theme/sheets").entryInfoList(QDir::Files, QDir::Name)) {
    QFile file(topic.filePath());
    // A file that does not open is left out, and the rest still apply.
    if (file.open(QIODevice::ReadOnly)) sheet += QString::fromUtf8(file.readAll());
  }
  return fill_tokens(sheet, mode);
}

void apply_appearance(const QString& mode_id) {
  // Must come first, since both lines below read the active mode.
  set_active_mode(mode_id);
  QApplication::setPalette(palette_of(get_active_mode()));
  qApp->setStyleSheet(global_style_sheet(get_active_mode()));
}

void set_style_property(QWidget* widget, const char* name, const QVariant& value) {
  // Restyling a whole subtree is costly, so an unchanged value ends here.
  if (widget->property(name) == value) return;
  widget->setProperty(name, value);
  // Qt does not re-evaluate property selectors when a property changes, so each widget is
  // unpolished and polished again. Descendants at every depth are included, because a rule can
  // select them through this widget's property.
  for (QWidget* styled : widget->findChildren<QWidget*>() + QWidgetList{widget}) {
    styled->style()->unpolish(styled);
    styled->style()->polish(styled);
  }
  widget->update();
}

}  // namespace velmora::gui
