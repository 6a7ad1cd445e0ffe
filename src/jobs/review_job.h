// One contract review, from its source to its record.
#pragma once

#include <stop_token>

#include "base/progress.h"
#include "doc/review/review_choices.h"
#include "doc/review/review_service.h"
#include "jobs/msword_gate.h"
#include "records/audit_journal.h"

namespace velmora::jobs {

struct ReviewRequest {
  Path source;
  review::ReviewOptions options;
  review::ReviewService service;
  std::string api_key;
  Path program;  // our own, which makes each request in a process of its own
};

struct ReviewResult {
  records::FinishedReview review;  // with its output path, and all opinions, the gravest first
  std::vector<std::string> warnings;
};

// Sends the text of a .docx, .doc or .pdf to the service as it is, writes the opinions into <name>_审核.<ext>
// beside it, and records the review. Nothing is overwritten. A failure of any request, or a stop, throws
// Error and leaves neither a file nor a record; for a missing or refused key that is review::ApiKeyError.
// Progress may be reported from another thread, but never from two at once.
ReviewResult review_file(const ReviewRequest& request, const Progress& progress = {},
                         const std::stop_token& stop = {}, const Machine& machine = this_machine());

}  // namespace velmora::jobs
