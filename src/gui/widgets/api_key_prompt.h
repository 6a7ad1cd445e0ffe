#pragma once

#include <QLineEdit>

#include "gui/widgets/overlay.h"

namespace velmora::gui {

// Asks for the review service's key, and is accepted only with one. Make it with new: it deletes itself once
// it is answered.
class ApiKeyPrompt : public Overlay {
public:
  // `complaint` says what was wrong with the last key, and may be empty.
  ApiKeyPrompt(QWidget* parent, const QString& host, const QString& complaint, const QString& accept_text);

  std::string key() const { return field_->text().trimmed().toStdString(); }

private:
  QLineEdit* field_;
};

}  // namespace velmora::gui
