#pragma once

#include <QMainWindow>
#include <deque>
#include <functional>
#include <thread>

#include "core/ollama_starter.h"
#include "gui/pages/mask_runner.h"
#include "gui/theme/arrangement_memory.h"

namespace velmora::gui {

class LaunchCurtain;
class Workspace;

// The application's window. It shows the splash, takes the start-up steps behind it, and from then on keeps
// the pages, the user's preferences and the worker together.
class MainFrame : public QMainWindow {
  Q_OBJECT

public:
  // Call prepare_application() first. The models that are provisioned are those of the worker's installation.
  explicit MainFrame(WorkerCommand worker);
  ~MainFrame() override;

signals:
  // The start-up is over, and the window can be used.
  void ready();
  // A new mode is active and the style sheet is applied: time for the pages' refresh_theme().
  void themeChanged();
  // A masking job has been added to the records.
  void jobRecorded();
  // The same for a review.
  void reviewRecorded();

private:
  // The steps run in order. Each calls `next` when it is done, at once or later.
  using StartupStep = std::function<void(const std::function<void()>& next)>;
  std::deque<StartupStep> startup_steps();
  void run_next_step();

  void provision_models(const std::function<void()>& next);
  void build_workspace();
  void add_pages(bool show_deep_think);
  void check_local_model();
  void lift_curtain();

  void open_settings();
  void open_menu_position(QWidget* anchor);
  void choose_appearance(const QString& mode_id);
  void choose_layout(NavigationLayout layout);
  void choose_deep_think(bool enabled);
  void remember(const std::function<void(const Path&)>& save);

  Path program_;  // the worker's, which also makes the review requests
  MaskRunner runner_;
  std::deque<StartupStep> remaining_steps_;
  LaunchCurtain* curtain_ = nullptr;
  Workspace* workspace_ = nullptr;
  OllamaStarter ollama_;
  std::jthread self_check_;  // after ollama_, which it uses
};

}  // namespace velmora::gui
