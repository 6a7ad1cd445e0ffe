// One masking job from its source to its result. Whoever starts a job records it.
#pragma once

#include <optional>

#include "core/anonymization/masking_hub.h"
#include "jobs/msword_gate.h"
#include "records/job_journal.h"

namespace velmora::jobs {

struct MaskResult {
  records::JobKind kind = records::JobKind::Text;
  std::optional<Path> output_path;  // of a job on a file
  std::optional<Text> text;         // of a job on text or on a text file
  Mapping mapping;
  std::vector<std::string> warnings;
};

// Vets, converts, masks and verifies a .docx, .doc, .pdf or .txt, and only then writes <name>_脱敏.<ext>
// beside it. Nothing is overwritten, and a failure, which throws Error, leaves nothing behind. Progress may
// be reported from another thread, but never from two at once.
MaskResult mask_file(const MaskingHub& hub, const Path& source, const MaskOptions& options = {},
                     const Machine& machine = this_machine());

MaskResult mask_text(const MaskingHub& hub, Text text, const MaskOptions& options = {});

// For the user, of the exception being handled. Only an Error's own words are shown: others may quote a
// document.
std::string current_failure_message();

}  // namespace velmora::jobs
