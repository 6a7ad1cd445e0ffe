// Log categories; QT_LOGGING_RULES="velmora.*.debug=true" turns on the details.
// Document text and keys never reach a log: write offsets, lengths and placeholders in their place.
#pragma once

#include <QLoggingCategory>

namespace velmora {

Q_DECLARE_LOGGING_CATEGORY(log_nlp)
Q_DECLARE_LOGGING_CATEGORY(log_arbiter)
Q_DECLARE_LOGGING_CATEGORY(log_doc)
Q_DECLARE_LOGGING_CATEGORY(log_records)
Q_DECLARE_LOGGING_CATEGORY(log_jobs)
Q_DECLARE_LOGGING_CATEGORY(log_gui)

}  // namespace velmora
