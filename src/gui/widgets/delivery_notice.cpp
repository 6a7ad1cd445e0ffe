/*
 * Shows a card over a window after an export, and turns its buttons into requests to the desktop.
 * show_delivery_notice() makes the notice, now or after a delay. The two action buttons open the
 * file or its folder and then accept; the close button, a left press outside the card and a close
 * event reject. Once finished is emitted the notice queues its own deletion, so a pointer to it
 * must not be kept.
 */
#include "gui/widgets/delivery_notice.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>

#include "base/qt_text.h"
#include "gui/icons/glyph_atlas.h"
#include "gui/widgets/clipped_path_caption.h"
#include "gui/widgets/controls.h"

#ifdef _WIN32
#include "gui/widgets/windows/desktop_shell.h"
#endif

namespace velmora::gui {
namespace {

constexpr QColor SUCCESS_GREEN(0x16, 0xA3, 0x4A);
constexpr int DIALOG_WIDTH = 420;
constexpr int GLYPH_SIZE = 20;
constexpr int BUTTON_HEIGHT = 36;

Path resolved(const Path& path) {
  // absolute() gives a relative path a root; weakly_canonical() then resolves the part that exists
  // and keeps the missing rest, so a deleted file still has a usable parent. On failure these
  // overloads give an empty path in place of an exception.
  std::error_code ignored;
  return std::filesystem::weakly_canonical(std::filesystem::absolute(path, ignored), ignored);
}

bool open_on_desktop(const Path& path) {
  // fromLocalFile() keeps a character such as # in the path, where a parsed URL would take it for
  // the start of a fragment.
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path_to_qstring(path)));
}

QLabel* make_green_glyph(const QString& icon_key, const QString& object_name, int box_size) {
  QLabel* glyph = make_label({}, object_name, Qt::AlignCenter);
  glyph->setFixedSize(box_size, box_size);
  glyph->setPixmap(lucide_stroke_icon(icon_key, SUCCESS_GREEN, GLYPH_SIZE).pixmap(GLYPH_SIZE, GLYPH_SIZE));
  return glyph;
}

QBoxLayout* make_success_row() {
  QBoxLayout* row = make_row(nullptr, 8);
  row->addWidget(make_green_glyph("check_circle_2", "exportDoneSuccessIcon", 22));
  row->addWidget(make_label("成功导出 1 个文档", "exportDoneSuccessText"), 1);
  return row;
}

QFrame* make_file_bar(const Path& file) {
  auto* bar = new QFrame;
  bar->setObjectName("exportDoneFileBar");
  bar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  auto* name = new ClippedPathCaption;
  name->setObjectName("exportDoneFileName");
  name->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  name->set_full_text(path_to_qstring(file.filename()));
  QBoxLayout* row = make_row(bar, 10, {12, 12, 12, 12});
  row->addWidget(make_green_glyph("file_text", "exportDoneFileIcon", 28));
  row->addWidget(name, 1);
  return bar;
}

}  // namespace

bool open_local_file(const Path& path) {
  return is_file(path) && open_on_desktop(resolved(path));
}

bool open_containing_folder(const Path& path) {
  const Path item = resolved(path);
#ifdef _WIN32
  // Only an item that exists can be selected. If it is gone or the call gives false, the plain
  // folder opens below: for a lost out/a.docx that is out.
  if ((is_file(item) || is_folder(item)) && select_in_explorer(item)) return true;
#endif
  const Path folder = is_folder(item) ? item : item.parent_path();
  return is_folder(folder) && open_on_desktop(folder);
}

DeliveryNotice::DeliveryNotice(QWidget* parent, Path saved_path)
    : Overlay(parent != nullptr ? parent->window() : nullptr),
      saved_path_(std::move(saved_path)),
      shell_(new QFrame) {
  setObjectName("exportDoneOverlay");
  connect(this, &Overlay::finished, this, &QObject::deleteLater);

  shell_->setObjectName("exportDoneShell");
  shell_->setFixedWidth(DIALOG_WIDTH);
  shell_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
  QBoxLayout* card = make_column(shell_, 16, {24, 20, 24, 20});
  card->addLayout(make_head_row());
  card->addLayout(make_success_row());
  // saved_path was moved from above, so only the member holds the path here.
  card->addWidget(make_file_bar(saved_path_));
  card->addLayout(make_action_row());
  make_column(this, 0, {24, 24, 24, 24})->addWidget(shell_, 0, Qt::AlignCenter);
}

// No press goes on to the host beneath.
void DeliveryNotice::mousePressEvent(QMouseEvent* event) {
  // Presses on the card's labels also arrive here, so the card's area has to be left out. The base
  // handler is not called, and the event stays accepted.
  if (event->button() == Qt::LeftButton && !shell_->geometry().contains(event->position().toPoint()))
    reject();
}

void DeliveryNotice::keyPressEvent(QKeyEvent* event) {
  event->ignore();
}

void DeliveryNotice::closeEvent(QCloseEvent*) {
  reject();
}

QBoxLayout* DeliveryNotice::make_head_row() {
  QAbstractButton* close = make_close_button("exportDoneCloseBtn", 28);
  connect(close, &QAbstractButton::clicked, this, &DeliveryNotice::reject);

  QBoxLayout* row = make_row(nullptr, 8);
  row->addWidget(make_label("完成提示", "exportDoneTitle"), 1);
  row->addWidget(close);
  return row;
}

QBoxLayout* DeliveryNotice::make_action_row() {
  QBoxLayout* row = make_row(nullptr, 10, {0, 4, 0, 0});
  row->addStretch(1);
  const auto add = [&](QPushButton* button, const QString& object_name, bool (*open_path)(const Path&)) {
    button->setObjectName(object_name);
    button->setFixedHeight(BUTTON_HEIGHT);
    // add and row end with this method, so the slot copies open_path and reads the path from the
    // notice. Either result of open_path accepts the notice.
    connect(button, &QPushButton::clicked, this, [this, open_path] {
      open_path(saved_path_);
      accept();
    });
    row->addWidget(button);
  };
  auto* folder_button = new ActionButton("打开文件所在目录", {});
  folder_button->setIcon(lucide_stroke_icon_with_gap("folder", get_active_mode().text_strong));
  folder_button->setIconSize({22, 16});
  add(folder_button, "exportDoneSecondaryBtn", open_containing_folder);
  add(new ActionButton("打开文件", {}, ButtonVariant::Primary), "exportDonePrimaryBtn", open_local_file);
  return row;
}

void show_delivery_notice(QWidget* parent, const Path& saved_path, int delay_ms) {
  if (delay_ms > 0) {
    // The context object cancels the call if it is destroyed first, so the captured parent pointer
    // is never used after that; without a parent the application serves as context. The lambda
    // holds its own copy of the path.
    QTimer::singleShot(delay_ms, parent != nullptr ? parent : static_cast<QObject*>(qApp),
                       [=] { (new DeliveryNotice(parent, saved_path))->open(); });
  } else {
    (new DeliveryNotice(parent, saved_path))->exec();
  }
}

}  // namespace velmora::gui
