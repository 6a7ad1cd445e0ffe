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

void prepare_application() {
  QApplication::setStyle(new NoFocusRectStyle("Fusion"));
  QApplication::setFont(make_app_font(14));
  QApplication::setWindowIcon(application_icon(get_mode(DEFAULT_APPEARANCE_MODE_ID).primary, 256));

  const QLocale chinese(QLocale::Chinese, QLocale::China);
  QLocale::setDefault(chinese);
  auto* translator = new QTranslator(qApp);
  if (translator->load(chinese, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(translator);
  }
}

int run_window(int& argc, char** argv) {
  const QApplication application(argc, argv);
  prepare_application();
  MainFrame frame({.program = path_from_qstring(QApplication::applicationFilePath()),
                   .arguments = {"--worker"},
                   .cwd = executable_dir()});
  frame.show();
  return QApplication::exec();
}

}  // namespace velmora::gui
