/*
 * Holds both ends of an exchange between a parent process and a worker. The parent writes the call
 * as JSON to the child's input; the child parses it, performs the HTTP request and answers with
 * one JSON object and an exit status. The parent then turns status and message back into the reply
 * text or an exception.
 */
#include "doc/review/zhipu_request_thread.h"

#include <cmath>
#include <istream>
#include <iterator>
#include <ostream>

#include "base/process.h"

namespace velmora::review {
namespace {

// The child keeps the time limit itself. This is for one that hangs nevertheless.
constexpr std::chrono::seconds CHILD_GRACE(60);

// The child exits with `status` and the parent compares against the same constants, so the two
// sides must change together.
struct Failure {
  std::string_view error_type;
  int status;
};
constexpr Failure BAD_REQUEST{"bad_request", 2};
constexpr Failure TIMED_OUT{"timeout", 3};
constexpr Failure FAILED{"error", 4};

std::string text_or_empty(const Json& value) {
  return truth_value(value) ? text_form(value) : std::string();
}

// The texts are fixed, since a parser's own message could quote the key.
ChatCall read_call(std::string_view input) {
  // A leading byte order mark is refused outright, whatever the parser would make of it.
  const auto request = input.starts_with("\uFEFF") ? std::nullopt : parse_json(input);
  if (!request || !request->is_object()) throw InputError("request is not a JSON object");
  ChatCall call{text_or_empty(member(*request, "url")), text_or_empty(member(*request, "api_key")),
                member(*request, "payload")};
  if (call.url.empty() || !call.payload.is_object()) throw InputError("url and payload required");
  if (const Json& timeout = member(*request, "timeout_sec"); truth_value(timeout)) {
    // NaN stands for a value that is no number, and one that itself reads as NaN is refused with
    // it, since a later clamp would let it through.
    call.timeout_sec = real_form(timeout).value_or(NAN);
    if (std::isnan(call.timeout_sec)) throw InputError("timeout_sec is not a number");
  }
  return call;
}

}  // namespace

int run_once_from_stdin(std::istream& in, std::ostream& out) {
  const auto fail = [&](const Failure& failure, const Error& error) {
    out << R"({"ok": false, "error_type": )" + dump_json(failure.error_type) + R"(, "error": )" +
               dump_json(error.what()) + '}';
    return failure.status;
  };
  try {
    const std::string text =
        post_chat_completions(read_call(std::string(std::istreambuf_iterator<char>(in), {})));
    out << R"({"ok": true, "text": )" + dump_json(text) + '}';
    return EXIT_SUCCESS;
  } catch (const InputError& error) {
    return fail(BAD_REQUEST, error);
  } catch (const TimeoutError& error) {
    // Must precede the Error handler, which would also catch this derived type.
    return fail(TIMED_OUT, error);
  } catch (const Error& error) {
    // An ApiKeyError lands here too; the parent recognises it by its message.
    return fail(FAILED, error);
  }
}

std::string request_in_child(const Path& program, const ChatCall& call, const std::stop_token& stop) {
  const Json request = {{"url", call.url},
                        {"api_key", call.api_key},
                        {"payload", call.payload},
                        {"timeout_sec", call.timeout_sec}};
  // A 45-second call gives the child 105 seconds before the parent's own limit applies.
  const ProcessResult child =
      run_program({.program = program,
                   .arguments = {std::string(WORKER_FLAG)},
                   .input = dump_json(request),
                   .timeout = std::chrono::seconds(std::lround(call.timeout_sec)) + CHILD_GRACE},
                  stop);
  const Json reply = parse_json(child.output).value_or(Json());
  if (child.succeeded() && member(reply, "text").is_string()) return text_form(member(reply, "text"));
  if (child.end == ProcessResult::End::TimedOut || child.exit_code == TIMED_OUT.status) throw TimeoutError();

  const std::string message = text_form(member(reply, "error"));
  if (message == KEY_REFUSED_MESSAGE) throw ApiKeyError(message);
  // Only the message of status 4 is passed on; that of a bad request gives way to the general
  // error below.
  if (child.exit_code == FAILED.status && !message.empty()) throw Error(message);
  throw Error("发送审核请求的进程意外结束，本次审核未完成，请重试。");
}

}  // namespace velmora::review
