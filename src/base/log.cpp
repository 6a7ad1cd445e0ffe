/*
 * Defines the log categories; each starts at warning level, so debug and info messages stay silent
 * until a logging rule enables them.
 */
#include "base/log.h"

namespace velmora {

Q_LOGGING_CATEGORY(log_nlp, "velmora.nlp", QtWarningMsg)
Q_LOGGING_CATEGORY(log_arbiter, "velmora.arbiter", QtWarningMsg)
Q_LOGGING_CATEGORY(log_doc, "velmora.doc", QtWarningMsg)
Q_LOGGING_CATEGORY(log_records, "velmora.records", QtWarningMsg)
Q_LOGGING_CATEGORY(log_jobs, "velmora.jobs", QtWarningMsg)
Q_LOGGING_CATEGORY(log_gui, "velmora.gui", QtWarningMsg)

}  // namespace velmora
