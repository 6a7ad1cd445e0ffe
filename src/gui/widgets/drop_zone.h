#pragma once

#include <QFrame>
#include <QLabel>
#include <QStackedWidget>
#include <optional>
#include <string>
#include <vector>

#include "base/files.h"
#include "gui/widgets/clipped_path_caption.h"

namespace velmora::gui {

// Which files a drop zone takes, and how it says so.
struct UploadPolicy {
  std::string dialog_filter;
  std::vector<std::string> extensions;  // ".docx"
  std::string formats_hint;
};

// Where the user drops or picks one file. It vets the file, and then shows its name and a caption. While it
// is disabled it takes nothing.
class DropZone : public QFrame {
  Q_OBJECT

public:
  // A file may be dropped anywhere on `drop_area`, usually the page, even while the zone itself is hidden.
  DropZone(UploadPolicy policy, QWidget* drop_area);

  const std::optional<Path>& file() const { return file_; }
  std::int64_t file_size() const { return file_size_; }

  // Asks with the open dialog.
  void browse();
  // Replaces the line under the file's name, which starts as its size and type.
  void set_caption(const QString& caption) { caption_->setText(caption); }
  void clear();

signals:
  void fileChanged();
  void fileRefused(const QString& message);  // after fileChanged(): the zone is empty then

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  QWidget* build_prompt();
  QWidget* build_selection();
  std::optional<QString> refusal_of(const QStringList& files) const;
  void offer(const QStringList& files);
  void show_file(std::optional<Path> file);

  UploadPolicy policy_;
  std::optional<Path> file_;
  std::int64_t file_size_ = 0;
  QString last_folder_;
  QStackedWidget* stack_;
  ClippedPathCaption* name_;
  QLabel* caption_;
};

}  // namespace velmora::gui
