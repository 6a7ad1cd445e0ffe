#pragma once

#include <QDialog>

#include "core/anonymization/placeholders.h"

namespace velmora::gui {

// Each placeholder beside all that it replaced, in a window of its own.
class MappingPreviewDialog : public QDialog {
public:
  MappingPreviewDialog(QWidget* parent, const QString& title, const Mapping& entries);
};

}  // namespace velmora::gui
