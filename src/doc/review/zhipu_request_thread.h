// Each request to the review service runs in a process of its own, so that a crash in the TLS stack ends only
// that process, and cancelling is killing it. The key travels on its standard input, never in its arguments.
//
//   > {"url":"https://…/chat/completions","api_key":"…","payload":{…},"timeout_sec":45}
//   < {"ok": true, "text": "…"}                                 status 0
//   < {"ok": false, "error_type": "bad_request", "error": "…"}  status 2; "timeout" is 3, and "error" 4
#pragma once

#include <iosfwd>
#include <stop_token>

#include "base/files.h"
#include "doc/review/zhipu_gateway.h"

namespace velmora::review {

inline constexpr std::string_view WORKER_FLAG = "--zhipu-request-thread";

// The child's side: reads `in` to its end, writes one reply, and returns the exit status.
int run_once_from_stdin(std::istream& in, std::ostream& out);

// post_chat_completions in a child, for which `program` is started with WORKER_FLAG. Throws the same, and
// Error when it is stopped or the child gives no reply. Blocks; any thread may call.
std::string request_in_child(const Path& program, const ChatCall& call, const std::stop_token& stop = {});

}  // namespace velmora::review
