/*
 * Shows the text to be masked and its masked form side by side. The start button empties the
 * result and passes the source to MaskingPage::start_job(); the outcome comes back through
 * show_outcome(), while the job still counts as running. set_result() keeps masked_text_ and the
 * result editor in step but leaves the buttons alone, so refresh_controls() has to run afterwards.
 * That happens on each edit of the source and when a job ends.
 */
#include "gui/pages/text_page.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScrollBar>

#include "gui/theme/spacing_scale.h"
#include "gui/widgets/controls.h"
#include "gui/widgets/snippet_banner.h"

namespace velmora::gui {
namespace {

// Makes [姓名1] stand out, so that what is still readable can be checked at a glance.
class PlaceholderHighlighter : public QSyntaxHighlighter {
public:
  using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
  // Matches brackets around Han characters, capitals or underscores that end in digits: [姓名1] and
  // [ID_2] match, [姓名] and [id2] do not. The colours are read on each call, so highlighting again
  // is enough after a change of theme.
  void highlightBlock(const QString& line) override {
    static const QRegularExpression placeholder(R"(\[[\p{Han}A-Z_]+[0-9]+\])");
    QTextCharFormat format;
    format.setForeground(QColor(get_active_mode().accent_fg));
    format.setBackground(QColor(get_active_mode().primary_soft));
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(line)) {
      setFormat(static_cast<int>(match.capturedStart()), static_cast<int>(match.capturedLength()), format);
    }
  }
};

QPlainTextEdit* make_editor(const QString& object_name, const QString& placeholder) {
  auto* editor = new QPlainTextEdit;
  editor->setObjectName(object_name);
  editor->setPlaceholderText(placeholder);
  editor->setMinimumHeight(TEXT_INPUT_MIN_HEIGHT);
  editor->setTabChangesFocus(true);
  return editor;
}

QFrame* build_panel(QBoxLayout* heading, QPlainTextEdit* editor, QLabel* hint, const QWidgetList& buttons) {
  QBoxLayout* actions = make_row(nullptr, ACTION_BAR_SPACING);
  actions->addWidget(hint, 1);
  for (QWidget* button : buttons) actions->addWidget(button);

  auto* panel = new QFrame;
  // The width wish of the contents is ignored, so that two panels with equal stretch get equal
  // widths.
  panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  QBoxLayout* column = make_card(panel);
  column->addLayout(heading);
  column->addWidget(editor, 1);
  column->addLayout(actions);
  return panel;
}

// Not toPlainText(), which turns no-break spaces into blanks.
QString exact_text(const QPlainTextEdit* editor) {
  // The raw text marks paragraphs and line breaks with Unicode separators, which both become
  // newlines here.
  return editor->document()
      ->toRawText()
      .replace(QChar::ParagraphSeparator, '\n')
      .replace(QChar::LineSeparator, '\n');
}

}  // namespace

TextPage::TextPage(MaskRunner& runner)
    : MaskingPage(runner),
      source_(make_editor("sourceText", "在此粘贴或输入需要脱敏的文本")),
      result_(make_editor("maskedText", "脱敏结果将显示在这里")),
      highlighter_(new PlaceholderHighlighter(result_->document())),
      source_length_(make_label({}, "cardHint")),
      result_hint_(make_label({}, "cardHint")),
      paste_button_(new ActionButton("粘贴", "clipboard_paste", ButtonVariant::Ghost)),
      clear_button_(new ActionButton("清空", "rotate_ccw")),
      start_button_(new ActionButton("开始脱敏", "shield_check", ButtonVariant::Primary)),
      copy_button_(new ActionButton("复制结果", "copy")) {
  QBoxLayout* panels = make_row(nullptr, CARD_SPACING);
  column()->addLayout(panels, 1);
  panels->addWidget(build_source_panel(), 1);
  panels->addWidget(build_result_panel(), 1);
  add_job_cards();
  setFocusProxy(source_);
  refresh_controls();
}

QFrame* TextPage::build_source_panel() {
  bind_start_keys(start_button_);
  paste_button_->setFocusPolicy(Qt::NoFocus);  // the editor has Ctrl+V
  connect(source_, &QPlainTextEdit::textChanged, this, &TextPage::refresh_controls);
  connect(paste_button_, &QPushButton::clicked, this, [this] {
    source_->paste();
    source_->setFocus();
  });
  connect(clear_button_, &QPushButton::clicked, this, [this] {
    // The focus moves first, because this button is disabled once both texts are empty. The source
    // is cleared last: its textChanged runs refresh_controls(), which must find masked_text_ empty
    // already.
    source_->setFocus();
    set_result({});
    clear_job_cards();
    source_->clear();
  });
  connect(start_button_, &QPushButton::clicked, this, [this] {
    // An old result must not stand beside the new source while the job runs, or after it fails.
    // This also keeps the copy button disabled until there is a new result.
    set_result({});
    start_job({.text = exact_text(source_)});
  });
  QBoxLayout* heading = make_card_heading("type", "原始文本");
  heading->addWidget(paste_button_);
  return build_panel(heading, source_, source_length_, {clear_button_, start_button_});
}

QFrame* TextPage::build_result_panel() {
  result_->setReadOnly(true);
  result_->setUndoRedoEnabled(false);
  // Set after setReadOnly(), which resets these flags. They let the user select with the keyboard
  // as well as the mouse.
  result_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  connect(copy_button_, &QPushButton::clicked, this, [this] {
    // Takes the text as the job delivered it, not what the editor would return, so no-break spaces
    // survive.
    QGuiApplication::clipboard()->setText(masked_text_);
    emit announced("脱敏结果已复制到剪贴板");
  });
  return build_panel(make_card_heading("shield_check", "脱敏结果"), result_, result_hint_, {copy_button_});
}

void TextPage::refresh_theme() {
  MaskingPage::refresh_theme();
  // The placeholders already coloured would otherwise keep the colours of the previous theme.
  highlighter_->rehighlight();
}

void TextPage::set_result(const QString& text) {
  masked_text_ = text;
  result_->setPlainText(text);
  result_hint_->setText(text.isEmpty() ? "" : "对外发送前，请通读核对");
}

void TextPage::refresh_controls() {
  const QString text = exact_text(source_);
  // Counts code points, not UTF-16 units, so a rare Han character stored as two units counts once.
  // Blanks and newlines count too.
  source_length_->setText(QString("%1 字").arg(text.toUcs4().size()));
  source_->setReadOnly(busy());
  paste_button_->setEnabled(!busy());
  // Either text is enough to make clearing worthwhile. A source of blanks alone can be cleared but
  // not started.
  clear_button_->setEnabled(!busy() && !(text.isEmpty() && masked_text_.isEmpty()));
  start_button_->setEnabled(!busy() && !text.trimmed().isEmpty());
  copy_button_->setEnabled(!masked_text_.isEmpty());
}

void TextPage::show_outcome(const MaskOutcome& outcome) {
  set_result(outcome.text);
  // A paste leaves the source at its end, and the result is read against its beginning.
  source_->verticalScrollBar()->setValue(0);
  emit announced(text_vadedar_success_message(outcome.rows));
}

}  // namespace velmora::gui
