// What the records pages say about a record. These read at most the file system, and any thread may call.
#pragma once

#include <QString>

#include "records/audit_journal.h"
#include "records/job_journal.h"

namespace velmora::gui {

// Stands for a value that a record lacks.
inline const QString NO_VALUE = "—";

// "2026-08-18 23:59", in local time.
QString record_time_label(double ts, bool with_seconds = false);
QString record_duration_label(const std::string& duration);
// NO_VALUE for anything but a file.
QString file_size_label(const std::optional<Path>& file);

bool is_document_vadedar_kind(records::JobKind kind);
QString vadedar_record_kind_label(records::JobKind kind);
bool document_output_file_missing(const records::VadedarHistoryRecord& record);
// The source document, if it lies beside the output or one folder above.
std::optional<Path> resolve_vadedar_source_path(const records::VadedarHistoryRecord& record);

QString review_record_mode_title(const records::ReviewHistoryRecord& record);
// The style's present title, also for a record that was stored under an earlier one.
QString review_record_style_title(const records::ReviewHistoryRecord& record);
// Number, mode, style, stance, time and duration, as far as they say something.
QString review_drawer_subtitle(const records::ReviewHistoryRecord& record);

// What a search looks at, in lower case, for matching a record in memory.
QString vadedar_record_search_text(const records::VadedarHistoryRecord& record);
QString review_record_search_text(const records::ReviewHistoryRecord& record);

// A stored text without the white space around it.
inline QString stored_text(const std::string& text) {
  return QString::fromStdString(text).trimmed();
}

}  // namespace velmora::gui
