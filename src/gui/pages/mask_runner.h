// Runs the window's masking jobs in the resident worker, one after another, and records each finished one.
// GUI thread only; nothing here waits for the worker or the database.
#pragma once

#include <QElapsedTimer>
#include <QThreadPool>
#include <deque>
#include <optional>

#include "base/json.h"
#include "gui/startup/warm_worker_link.h"
#include "gui/widgets/mapping_display.h"

namespace velmora::gui {

struct MaskRequest {
  std::optional<Path> file;
  QString text;  // masked when there is no file
};

struct MaskOutcome {
  std::optional<Path> output_path;  // of a file
  QString text;                     // of a text
  MappingDisplayRows rows;
  QStringList warnings;
  QString duration;
};

// Ends with exactly one of its last three signals, and then deletes itself.
class MaskJob : public QObject {
  Q_OBJECT

signals:
  void progressed(double fraction, const QString& message);
  void succeeded(const MaskOutcome& outcome);
  void failed(const QString& message);
  void cancelled();

private:
  friend class MaskRunner;
  MaskJob(MaskRequest request, std::string id, QObject* parent)
      : QObject(parent), request_(std::move(request)), id_(std::move(id)) {}

  MaskRequest request_;
  std::string id_;
  QElapsedTimer clock_;
  bool cancelling_ = false;
};

class MaskRunner : public QObject {
  Q_OBJECT

public:
  explicit MaskRunner(WorkerCommand worker);
  // A job that is still running is dropped; one that has finished is recorded first.
  ~MaskRunner() override;

  // Starts the worker unless it is running, so that the next job finds the model loaded.
  void warm_up();

  // Whether the language model thinks before it answers, in the jobs submitted from now on.
  void set_deep_think(bool enabled) { deep_think_ = enabled; }

  // The job's signals come after this has returned.
  MaskJob* submit(MaskRequest request);

  // Ends the worker if it is busy with `job`. A job whose result was already on its way still succeeds.
  void cancel(MaskJob* job);

signals:
  void jobRecorded();

private:
  void dispatch();
  void read_event(const QString& line);
  void record(MaskJob* job, const Json& done);
  void fail_current(const QString& message);

  WorkerCommand worker_;
  WarmWorkerLink link_;
  std::deque<MaskJob*> waiting_;
  MaskJob* current_ = nullptr;
  bool worker_is_dying_ = false;
  bool deep_think_ = false;
  int last_id_ = 0;
  QThreadPool background_;  // last, so that its work has ended before the other members go
};

}  // namespace velmora::gui
