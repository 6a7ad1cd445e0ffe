// Modal questions and notices. Their texts are shown as they stand.
#pragma once

#include <QDialog>

namespace velmora::gui {

// What follows a system save dialog waits this long, so that the dialog is gone by then.
inline constexpr int AFTER_SAVE_DIALOG_MS = 80;

// A title, a text and one button.
class SimpleAckDialog : public QDialog {
  Q_OBJECT

public:
  SimpleAckDialog(QWidget* parent, const QString& title, const QString& text);
};

// Shows a SimpleAckDialog over the window of `parent`, which may be null, and returns once it is dismissed.
void show_records_ack(QWidget* parent, const QString& title, const QString& text);

// Returns at once, and shows the same after AFTER_SAVE_DIALOG_MS unless `parent` is gone by then.
void schedule_records_ack(QWidget* parent, const QString& title, const QString& text);

// `title` is the noun for the kind of record, such as "审核记录". True only for Yes; No is the default.
bool confirm_delete_record(QWidget* parent, const QString& title, const QString& source_name,
                           const QString& time_label, const QString& extra = {});

// True only for Yes; No is the default.
bool confirm_replace_file(QWidget* parent, const QString& file_name);

}  // namespace velmora::gui
