#pragma once

namespace velmora::gui {

// Gives the QApplication its style, font and icon, and the standard dialogs their Chinese texts.
void prepare_application();

// Makes the QApplication, opens the window, and returns the exit code once that is closed.
int run_window(int& argc, char** argv);

}  // namespace velmora::gui
