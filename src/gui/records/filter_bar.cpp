/*
 * Builds the search box and the filter bars above the records tables. A bar forwards each edit of
 * its text and each switch of its selector through one signal, changed. Every selector entry
 * carries an id as its data except the first, whose missing data stands for no filter, and the
 * getters of both derived bars rely on that. A search box outside a bar is tied to its reload by
 * the binding function, which waits for a pause in the typing.
 */
#include "gui/records/filter_bar.h"

#include <QAction>
#include <QStyledItemDelegate>
#include <QTimer>

#include "doc/review/review_choices.h"
#include "gui/icons/glyph_atlas.h"
#include "gui/records/record_texts.h"
#include "gui/widgets/controls.h"

namespace velmora::gui {
namespace {

constexpr int TYPING_PAUSE_MS = 80;

}  // namespace

QLineEdit* make_records_search_input(QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName("recordsSearchInput");
  edit->setAccessibleName("搜索记录");
  edit->setPlaceholderText("搜索文件名或记录编号（支持模糊匹配）");
  edit->setClearButtonEnabled(true);
  edit->setFixedHeight(28);
  muted_field_palette(edit);
  // Disabled, so the icon is only an ornament and takes no clicks.
  edit->addAction(search_icon(18), QLineEdit::LeadingPosition)->setEnabled(false);
  return edit;
}

void muted_field_palette(QWidget* field) {
  QPalette palette = field->palette();
  palette.setColor(QPalette::PlaceholderText, get_active_mode().text_muted);
  field->setPalette(palette);
}

void bind_records_search_reload(QLineEdit* edit, const std::function<void()>& on_reload, QObject* owner) {
  auto* pause = new QTimer(owner);
  pause->setSingleShot(true);
  pause->setInterval(TYPING_PAUSE_MS);
  QObject::connect(pause, &QTimer::timeout, owner, on_reload);
  // Starting a running timer begins its interval anew, so three quick letters cause one reload, 80
  // ms after the third.
  QObject::connect(edit, &QLineEdit::textChanged, pause, qOverload<>(&QTimer::start));
  // Enter ends the editing too.
  QObject::connect(edit, &QLineEdit::editingFinished, pause, [pause, on_reload] {
    // Without the stop, Enter within the pause would reload twice, now and again at the timeout.
    pause->stop();
    on_reload();
  });
}

RecordsFilterBar::RecordsFilterBar(const QString& selector_name, int selector_width, QWidget* parent)
    : QFrame(parent),
      search_edit_(make_records_search_input(this)),
      selector_(new QComboBox),
      count_label_(make_label({}, "recordsCountLabel", Qt::AlignRight | Qt::AlignVCenter)) {
  setObjectName("recordsFilterBar");
  selector_->setObjectName(selector_name);
  selector_->setAccessibleName("筛选记录");
  selector_->setItemDelegate(new QStyledItemDelegate(selector_));  // the default one ignores the style sheet
  selector_->setFixedSize(selector_width, 32);
  set_count(0);

  QBoxLayout* row = make_row(this, 8, {0, 8, 0, 8});
  row->addWidget(search_edit_, 1);
  row->addWidget(selector_);
  row->addWidget(count_label_);
  connect(search_edit_, &QLineEdit::textChanged, this, &RecordsFilterBar::changed);
  connect(selector_, &QComboBox::currentIndexChanged, this, &RecordsFilterBar::changed);
}

void RecordsFilterBar::set_count(int total, std::optional<int> shown) {
  QString text = QString("共 %1 条记录").arg(total);
  // With 12 records and 3 shown the text gains （显示 3 条）; with all 12 shown, or no second number,
  // it stays at the total.
  if (shown && *shown != total) text += QString("（显示 %1 条）").arg(*shown);
  count_label_->setText(text);
}

void RecordsFilterBar::reset_selector() {
  // Blocks the bar, not the selector: the selector still updates itself, and only the forwarded
  // changed is swallowed.
  const QSignalBlocker silence(this);
  selector_->setCurrentIndex(0);
}

VadedarRecordsFilterBar::VadedarRecordsFilterBar(QWidget* parent, bool show_type_filter)
    : RecordsFilterBar("recordsTypeFilter", 100, parent) {
  selector()->addItem("全部类型");
  if (!show_type_filter) {
    // The hidden selector holds only the first entry, so type_filter_kind gives All.
    selector()->hide();
    return;
  }
  selector()->addItem("文档脱敏", "word");
  selector()->addItem("文本脱敏", "text");
}

records::KindScope VadedarRecordsFilterBar::type_filter_kind() const {
  const QString kind = selector()->currentData().toString();
  if (kind.isEmpty()) return records::KindScope::All;
  return kind == "word" ? records::KindScope::Word : records::KindScope::Text;
}

ReviewRecordsFilterBar::ReviewRecordsFilterBar(QWidget* parent)
    : RecordsFilterBar("recordsModeFilter", 118, parent) {
  rebuild_style_options({});
}

void ReviewRecordsFilterBar::rebuild_style_options(const std::vector<records::ReviewHistoryRecord>& reviews) {
  const QSignalBlocker silence(this);
  // Read before the clear, which drops the entries together with their data.
  const QVariant chosen = selector()->currentData();
  selector()->clear();
  selector()->addItem("全部风格");
  for (const auto& style : review::LEGAL_REVIEW_STYLE_CHOICES) {
    selector()->addItem(QString::fromUtf8(style.title), QString::fromUtf8(style.id));
  }
  for (const records::ReviewHistoryRecord& record : reviews) {
    const QString id = stored_text(record.review_style_id).toLower();
    // Skips an id that is already listed, so of several records with one further style the first
    // gives the title.
    if (id.isEmpty() || selector()->findData(id) >= 0) continue;
    const QString title = stored_text(record.review_style_title);
    selector()->addItem(title.isEmpty() ? id : title, id);
  }
  // A choice that is gone gives -1, which becomes 0, the entry for all styles.
  selector()->setCurrentIndex(std::max(selector()->findData(chosen), 0));
}

std::string ReviewRecordsFilterBar::style_filter_id() const {
  return selector()->currentData().toString().toStdString();
}

}  // namespace velmora::gui
