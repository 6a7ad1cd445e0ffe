/*
 * Gives the command line first claim on the arguments; only without a status from it does the
 * window open.
 */
#include "gui/startup/application.h"
#include "jobs/command_line.h"

int main(int argc, char** argv) {
  if (const auto status = velmora::jobs::run_command_line(argc, argv)) return *status;
  return velmora::gui::run_window(argc, argv);
}
