#pragma once

#include <QFrame>
#include <QLabel>

namespace velmora::gui {

// A tinted box with a title and some messages, all as plain text. It is hidden while it has none.
class NoticeList : public QFrame {
  Q_OBJECT

public:
  enum class Tone { Warning, Failure };

  explicit NoticeList(Tone tone);

  void show_messages(const QString& title, const QStringList& messages);

private:
  QLabel* title_;
  QLabel* body_;
};

}  // namespace velmora::gui
