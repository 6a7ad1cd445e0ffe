#pragma once

#include <QBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <functional>
#include <map>
#include <thread>

#include "jobs/weights_provision.h"

namespace velmora::gui {

// The set-up page of the first run: a row for each model, and a bar for them all. Provisioning starts at the
// next turn of the event loop, on a thread of its own. Destroying the page stops that and waits for it.
class WeightsFetchPanel : public QWidget {
  Q_OBJECT

public:
  // Blocks until the models are in place, and throws as jobs::ensure_models_ready does.
  using Provisioning = std::function<void(const jobs::ProvisionProgress&, const std::stop_token&)>;

  // `on_ready` is called once, a moment after the models are in place.
  WeightsFetchPanel(Provisioning provisioning, std::function<void()> on_ready, std::function<void()> on_exit,
                    QWidget* parent = nullptr);

private:
  enum class Status { Waiting, Active, Done, Failed };

  struct ModelRow {
    QLabel* label = nullptr;
    Status status = Status::Waiting;
    int percent = 0;
  };

  QWidget* make_setup_card();
  QBoxLayout* make_model_rows();

  void start_bootstrap();
  void run_provisioning(const std::stop_token& stop);
  void on_worker_progress(jobs::ModelId model, jobs::ProvisionStage stage, double fraction);
  void on_worker_succeeded();
  void on_worker_failed(const QString& message);
  void reset_model_rows();

  static void set_model_status(ModelRow& row, const QString& text, Status status);
  void show_status(const QString& message, Status status);
  static void show_in_colour(QLabel* label, const QString& text, Status status);

  Provisioning provisioning_;
  std::function<void()> on_ready_;
  std::map<jobs::ModelId, ModelRow> rows_;
  QProgressBar* progress_bar_;
  QLabel* status_label_;
  QPushButton* retry_btn_;
  QPushButton* exit_btn_;
  std::jthread worker_;  // last, so that it has ended before the other members go
};

}  // namespace velmora::gui
