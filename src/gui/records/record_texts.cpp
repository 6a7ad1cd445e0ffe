/*
 * Turns the stored fields of masking and review records into the texts that the pages show and
 * search. For display, stored text is trimmed first, and a field that is then empty becomes a dash
 * or a usual title, or is dropped, according to the place. Nothing here keeps state between calls;
 * only the file size, the check for a missing output and the source lookup touch the disk.
 */
#include "gui/records/record_texts.h"

#include <QDateTime>
#include <QHash>

#include "base/qt_text.h"
#include "doc/review/review_choices.h"
#include "gui/widgets/picked_file_facts.h"

namespace velmora::gui {
namespace {

const QString USUAL_MODE_TITLE = "标准审核";
// From a title as stored to the title shown now; consulted only when the style's id gives no
// title.
const QHash<QString, QString> RENAMED_STYLES{
    {"平衡促成", "均衡审阅"}, {"激进争取", "主动争取"}, {"弱势底线", "稳守底线"}};
const QStringList ZERO_DURATIONS{"0s", "0"};

std::string stored_id(const std::string& id) {
  return stored_text(id).toLower().toStdString();
}

QString joined_in_lower_case(const std::vector<std::string>& texts) {
  QStringList parts;
  for (const std::string& text : texts) {
    // Empty fields are skipped, so they leave no double spaces in the joined text.
    if (!text.empty()) parts << QString::fromStdString(text);
  }
  return parts.join(' ').toLower();
}

}  // namespace

QString record_time_label(double ts, bool with_seconds) {
  // The clamp keeps the cast in range: a negative time shows the epoch, and the upper bound lies
  // in the year 5138.
  return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(std::clamp(ts, 0.0, 1e11)))
      .toString(with_seconds ? "yyyy-MM-dd HH:mm:ss" : "yyyy-MM-dd HH:mm");
}

QString record_duration_label(const std::string& duration) {
  const QString text = stored_text(duration);
  if (text.isEmpty()) return NO_VALUE;
  return ZERO_DURATIONS.contains(text) ? "1s" : text;
}

QString file_size_label(const std::optional<Path>& file) {
  if (!file || !is_file(*file)) return NO_VALUE;
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(*file, error);
  // The file can vanish after the check above; the error code turns that into the dash instead of
  // an exception.
  return error ? NO_VALUE : format_file_size(static_cast<std::int64_t>(size));
}

bool is_document_vadedar_kind(records::JobKind kind) {
  // Any kind but Text counts as a document, so a kind added later would too.
  return kind != records::JobKind::Text;
}

QString vadedar_record_kind_label(records::JobKind kind) {
  return is_document_vadedar_kind(kind) ? "文档脱敏" : "文本脱敏";
}

bool document_output_file_missing(const records::VadedarHistoryRecord& record) {
  return !record.output_path || !is_file(*record.output_path);
}

std::optional<Path> resolve_vadedar_source_path(const records::VadedarHistoryRecord& record) {
  // Keeps only the last part of the stored name, so docs/a.docx is looked up as a.docx.
  const Path name = path_from_qstring(stored_text(record.source_name)).filename();
  if (name.empty() || !record.output_path) return std::nullopt;
  const Path beside = record.output_path->parent_path();
  // For an output /out/job/x.docx this tries /out/job and then /out; the nearer folder wins if
  // both hold the name.
  for (const Path& folder : {beside, beside.parent_path()}) {
    if (is_file(folder / name)) return folder / name;
  }
  return std::nullopt;
}

QString review_record_mode_title(const records::ReviewHistoryRecord& record) {
  if (QString title = stored_text(record.review_mode_title); !title.isEmpty()) return title;
  const std::string id = stored_id(record.review_mode_id);
  return id.empty() ? USUAL_MODE_TITLE : QString::fromUtf8(review::legal_review_mode_title_for_mode(id));
}

QString review_record_style_title(const records::ReviewHistoryRecord& record) {
  // The id is asked first, so a known style shows its present title whatever the record stored.
  // Otherwise a stored 平衡促成 shows as 均衡审阅, and a title outside the table stays as it is.
  QString title =
      QString::fromUtf8(review::legal_review_style_title_for_id(stored_id(record.review_style_id)));
  if (!title.isEmpty()) return title;
  title = stored_text(record.review_style_title);
  return title.isEmpty() ? NO_VALUE : RENAMED_STYLES.value(title, title);
}

QString review_drawer_subtitle(const records::ReviewHistoryRecord& record) {
  const QString mode = stored_text(record.review_mode_title);
  const QString style = review_record_style_title(record);
  const QString party = stored_text(record.review_party_title);
  const QString duration = stored_text(record.duration);

  QStringList parts{stored_text(records::review_public_id(record)), mode.isEmpty() ? USUAL_MODE_TITLE : mode};
  if (style != NO_VALUE) parts << style;
  if (!party.isEmpty() && party != "中性" && party != NO_VALUE) parts << "立场 " + party;
  parts << record_time_label(record.ts);
  // A zero duration is left out here, while record_duration_label shows it as 1s.
  if (!duration.isEmpty() && !ZERO_DURATIONS.contains(duration)) {
    // A text such as 耗时 3s already has its prefix and is not given a second.
    parts << (duration.startsWith("耗时") ? duration : "耗时 " + duration);
  }
  return parts.join(" · ");
}

QString vadedar_record_search_text(const records::VadedarHistoryRecord& record) {
  return joined_in_lower_case({record.source_name, records::vadedar_public_id(record)});
}

QString review_record_search_text(const records::ReviewHistoryRecord& record) {
  const Path output = record.output_path.value_or(Path());
  return joined_in_lower_case({record.source_name, records::review_public_id(record),
                               record.review_style_title, record.review_style_id, record.review_mode_title,
                               record.review_mode_id, path_to_utf8(output), path_to_utf8(output.filename())});
}

}  // namespace velmora::gui
