// The resident worker, which keeps the model loaded and a crash away from the window. One JSON object a line:
//
//   > {"cmd":"mask","id":"7","path":"/abs/合同.docx"}     or "text"; "language" is "zh" unless given
//   < {"id":"7","event":"progress","fraction":0.4,"message":"…"}
//   < {"id":"7","event":"done","kind":"word","output_path":"…","mapping":[["[姓名1]","…"]],"warnings":[]}
//   < {"id":"7","event":"failed","message":"…"}
//
// A job on text is done with "text" in the place of "output_path". A line without a readable id fails with
// an empty one. The worker records nothing.
#pragma once

#include <iosfwd>

namespace velmora::jobs {

// Answers in order, until {"cmd":"quit"} or the end of the requests.
void serve_jobs(std::istream& requests, std::ostream& events);

}  // namespace velmora::jobs
