/*
 * Brings up the GUI process: run_window() makes the QApplication, has prepare_application() dress
 * it, and then shows the main frame and runs the event loop. The frame is given a command that
 * starts this same executable with "--worker". The style and the translator each override a few
 * lookups and leave the rest to their base class.
 */
#include "gui/startup/application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "base/qt_text.h"
#include "core/dir_layout.h"
#include "gui/icons/glyph_atlas.h"
#include "gui/main_frame.h"
#include "gui/theme/typeface.h"
#include "gui/widgets/rail_button.h"

namespace velmora::gui {
namespace {

constexpr int MESSAGE_ICON_SIZE = 28;

// Fusion, with our own icons in the message boxes.
class ApplicationStyle : public NoFocusRectStyle {
public:
  ApplicationStyle() : NoFocusRectStyle("Fusion") {}

  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    // The same size that standardIcon() draws at, so the message box need not scale the icon.
    return metric == PM_MessageBoxIconSize ? MESSAGE_ICON_SIZE
                                           : NoFocusRectStyle::pixelMetric(metric, option, widget);
  }

  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override {
    if (icon == SP_MessageBoxInformation || icon == SP_MessageBoxQuestion) {
      // The mode is looked up at each request, so a box that opens after a change of mode gets the
      // new colour.
      return lucide_stroke_icon("info", get_active_mode().primary, MESSAGE_ICON_SIZE);
    }
    if (icon == SP_MessageBoxWarning || icon == SP_MessageBoxCritical) {
      return lucide_stroke_icon("triangle_alert", severity_colors(get_active_mode()).mid_fg,
                                MESSAGE_ICON_SIZE);
    }
    return NoFocusRectStyle::standardIcon(icon, option, widget);
  }
};

// Qt's Chinese catalogue files the "Folder" and "Drive" of the file dialog under an earlier class name.
class StandardTexts : public QTranslator {
public:
  using QTranslator::QTranslator;

  QString translate(const char* context, const char* source, const char* hint, int count) const override {
    QString text = QTranslator::translate(context, source, hint, count);
    // Only a miss under this one context gets a second lookup. Any other miss is returned as it
    // is.
    if (!text.isEmpty() || qstrcmp(context, "QAbstractFileIconProvider") != 0) return text;
    return QTranslator::translate("QFileDialog", source, hint, count);
  }
};

}  // namespace

void prepare_application() {
  // QApplication takes ownership of the style.
  QApplication::setStyle(new ApplicationStyle);
  QApplication::setFont(make_app_font(14));
  QApplication::setWindowIcon(application_icon(get_mode(DEFAULT_APPEARANCE_MODE_ID).primary, 256));

  const QLocale chinese(QLocale::Chinese, QLocale::China);
  QLocale::setDefault(chinese);
  auto* translator = new StandardTexts(qApp);
  // The locale gives the file name, such as qtbase_zh_CN, with shorter forms tried after it. If
  // none loads, nothing is installed and the dialogs keep Qt's own texts.
  if (translator->load(chinese, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(translator);
  }
}

int run_window(int& argc, char** argv) {
  // Made before the frame and so destroyed after it, as widgets need a living QApplication. It
  // keeps a reference to argc, which must outlive it.
  const QApplication application(argc, argv);
  prepare_application();
  MainFrame frame({.program = path_from_qstring(QApplication::applicationFilePath()),
                   .arguments = {"--worker"},
                   .cwd = executable_dir()});
  frame.show();
  return QApplication::exec();
}

}  // namespace velmora::gui
