/*
 * Adds a pair of editors to the masking page, one for the source and one for the result.
 */
#pragma once

#include <QPlainTextEdit>
#include <QSyntaxHighlighter>

#include "gui/pages/masking_page.h"

namespace velmora::gui {

// 文本脱敏: masks pasted text, and shows the result beside it.
class TextPage : public MaskingPage {
  Q_OBJECT

public:
  explicit TextPage(MaskRunner& runner);

  void refresh_theme() override;

signals:
  void announced(const QString& message);  // for the window's banner

private:
  QFrame* build_source_panel();
  QFrame* build_result_panel();
  void set_result(const QString& text);
  void refresh_controls() override;
  void show_outcome(const MaskOutcome& outcome) override;

  // The result as it was delivered, empty when there is none; the copy and clear buttons go by it,
  // not by the editor.
  QString masked_text_;
  QPlainTextEdit* source_;
  QPlainTextEdit* result_;
  // Built on the document of result_, which must therefore be declared before it.
  QSyntaxHighlighter* highlighter_;
  QLabel* source_length_;
  QLabel* result_hint_;
  QPushButton* paste_button_;
  QPushButton* clear_button_;
  QPushButton* start_button_;
  QPushButton* copy_button_;
};

}  // namespace velmora::gui
