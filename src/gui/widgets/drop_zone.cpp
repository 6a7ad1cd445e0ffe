/*
 * Takes one file by dialog or drop, vets it and publishes the result. Drag events come through an
 * event filter on the drop area, clicks through browse(); both end in offer(), which asks
 * refusal_of() and passes the file, or nothing, to show_file(). That method changes the file, its
 * size, the visible page and the style, and only then emits fileChanged, so listeners read a state
 * that agrees with itself.
 */
#include "gui/widgets/drop_zone.h"

#include <QDragEnterEvent>
#include <QFileDialog>
#include <QMimeData>
#include <QStandardPaths>

#include "base/error.h"
#include "base/qt_text.h"
#include "gui/icons/glyph_atlas.h"
#include "gui/theme/spacing_scale.h"
#include "gui/theme/style_sheet.h"
#include "gui/theme/typeface.h"
#include "gui/widgets/controls.h"
#include "gui/widgets/picked_file_facts.h"
#include "jobs/intake.h"

namespace velmora::gui {
namespace {

constexpr int BADGE_SIZE = 64;
constexpr int BADGE_GLYPH_SIZE = 40;

QString first_folder() {
  // The location can be empty or name a folder that does not exist, so it is checked before use.
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QStringList local_files(const QMimeData* data) {
  QStringList files;
  for (const QUrl& url : data->urls()) {
    // Web links are skipped. A folder is a local URL too and passes here; judging it is left to
    // refusal_of().
    if (url.isLocalFile()) files << url.toLocalFile();
  }
  return files;
}

// A page of the zone: a painted icon on a tinted square, over a title, a hint and a button.
QWidget* build_face(QIcon (*glyph)(const QColor&, int), QLabel* title, QLabel* hint, QPushButton* button) {
  auto* badge = new QFrame;
  badge->setObjectName("iconBadge");
  badge->setFixedSize(BADGE_SIZE, BADGE_SIZE);
  make_row(badge, 0)->addWidget(new GlyphLabel(
      [glyph](const TintMode& mode) { return glyph(mode.primary, BADGE_GLYPH_SIZE); }, BADGE_GLYPH_SIZE));

  auto* face = new QWidget;
  QBoxLayout* column = make_column(face, 6);
  column->addStretch(1);
  column->addWidget(badge, 0, Qt::AlignHCenter);
  column->addSpacing(10);
  column->addWidget(title);
  hint->setWordWrap(true);
  column->addWidget(hint);
  column->addSpacing(12);
  column->addWidget(button, 0, Qt::AlignHCenter);
  column->addStretch(1);
  return face;
}

}  // namespace

DropZone::DropZone(UploadPolicy policy, QWidget* drop_area)
    : policy_(std::move(policy)),
      last_folder_(first_folder()),
      stack_(new QStackedWidget),
      name_(new ClippedPathCaption),
      caption_(make_label({}, "cardHint", Qt::AlignCenter)) {
  setObjectName("dropZone");
  setMinimumHeight(UPLOAD_ZONE_MIN_HEIGHT);
  setCursor(Qt::PointingHandCursor);
  // The prompt gets index 0 and the selection index 1. Both builders use members that the
  // initialiser list has already set.
  stack_->addWidget(build_prompt());
  stack_->addWidget(build_selection());
  make_column(this, 0, QMargins() + UPLOAD_ZONE_BOTTOM_PAD)->addWidget(stack_);
  drop_area->setAcceptDrops(true);
  drop_area->installEventFilter(this);
}

QWidget* DropZone::build_prompt() {
  auto* button = new ActionButton("选择文件", "folder");
  connect(button, &QPushButton::clicked, this, &DropZone::browse);
  const QString hint =
      QString("%1，单文件不超过 %2 MB").arg(policy_.formats_hint.c_str()).arg(jobs::DOCUMENT_MAX_UPLOAD_MB);
  return build_face(cloud_upload_icon,
                    make_label("将文件拖到此处，或点击选择", "dropZoneTitle", Qt::AlignCenter),
                    make_label(hint, "cardHint", Qt::AlignCenter), button);
}

QWidget* DropZone::build_selection() {
  auto* button = new ActionButton("重新选择", "rotate_ccw");
  connect(button, &QPushButton::clicked, this, &DropZone::browse);
  // Replaces the height that the caption took from its own font when it was made.
  name_->setFixedHeight(QFontMetrics(make_app_font(16)).height());
  return build_face(selected_file_chip_icon, name_, caption_, button);
}

void DropZone::browse() {
  if (!isEnabled()) return;
  const QString file =
      QFileDialog::getOpenFileName(window(), "选择文件", last_folder_, policy_.dialog_filter.c_str());
  // A cancelled dialog gives an empty string, and the present file stays.
  if (!file.isEmpty()) offer({file});
}

void DropZone::clear() {
  show_file(std::nullopt);
}

// Gives the message for the user, or nothing if the file may be used. The list must hold at least
// one file, which both callers of offer() ensure. vet_source() refuses by throwing Error; an
// exception of an unrelated type passes through.
std::optional<QString> DropZone::refusal_of(const QStringList& files) const {
  if (files.size() > 1) return "一次只能处理一个文件。";
  try {
    jobs::vet_source(path_from_qstring(files.first()), policy_.extensions, jobs::this_machine());
  } catch (const Error& error) {
    return error.what();
  }
  return std::nullopt;
}

void DropZone::offer(const QStringList& files) {
  const QFileInfo info(files.first());
  // Set whatever the vetting says, so the next dialog opens beside a refused file too.
  last_folder_ = info.absolutePath();
  // The earlier file goes in either case, or the user might mask it in the belief that it was the new one.
  const std::optional<QString> refusal = refusal_of(files);
  show_file(refusal ? std::nullopt : std::optional(path_from_qstring(info.absoluteFilePath())));
  if (refusal) emit fileRefused(*refusal);
}

void DropZone::show_file(std::optional<Path> file) {
  file_ = std::move(file);
  // Without a file the path is empty, which gives size 0 and an empty name, so clearing needs no
  // branch of its own.
  const QFileInfo info(path_to_qstring(file_.value_or(Path())));
  file_size_ = info.size();
  name_->set_full_text(info.fileName());
  set_caption(word_selected_meta_line(file_size_, info.suffix()));
  set_upload_stack_page(stack_, file_.has_value());
  set_style_property(this, "selected", file_.has_value());
  emit fileChanged();
}

bool DropZone::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::DragLeave) set_style_property(this, "dragging", false);
  if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) {
    return QFrame::eventFilter(watched, event);
  }
  auto* drag = static_cast<QDropEvent*>(event);
  // To a disabled zone each drag looks like one without files, so it is not accepted and the
  // highlight stays off.
  const QStringList files = isEnabled() ? local_files(drag->mimeData()) : QStringList();
  // Never a move, after which the file manager would delete the source.
  drag->setDropAction(Qt::CopyAction);
  drag->setAccepted(!files.isEmpty());
  set_style_property(this, "dragging", !files.isEmpty() && type != QEvent::Drop);
  if (type == QEvent::Drop && !files.isEmpty()) offer(files);
  // Drag enter, move and drop end here; the drop area's own handlers do not see them.
  return true;
}

void DropZone::mouseReleaseEvent(QMouseEvent* event) {
  // The zone acts as one large button: a press that is dragged out of it before the release does
  // nothing. The real buttons inside take their own clicks, so the dialog does not open twice.
  if (event->button() == Qt::LeftButton && rect().contains(event->pos())) browse();
}

}  // namespace velmora::gui
