/*
 * Reads requests line by line and answers each one before the next is read. serve_jobs owns the
 * optional hub that the jobs share; run_job checks a request and hands it to mask_file or
 * mask_text, whose progress goes out through that job's Reply. An exception from a job becomes its
 * failed event, and the loop goes on. While the hub is empty, each job that passes its checks
 * tries to load the models again.
 */
#include "jobs/worker.h"

#include <cmath>
#include <istream>
#include <ostream>

#include "base/error.h"
#include "base/json.h"
#include "base/log.h"
#include "jobs/mask_job.h"
#include "jobs/weights_provision.h"

namespace velmora::jobs {
namespace {

// The events of one job.
class Reply {
public:
  Reply(std::ostream& events, const Json& request) : events_(events), id_(text_form(member(request, "id"))) {}

  // Never backwards, and only when a display would change.
  void progress(double fraction, const std::string& message) {
    // The fraction is clamped to 0..1 and rounded to whole percent, and max keeps the highest so
    // far: after 0.404 gave 40, a late 0.2 still gives 40 and is sent only if its message differs.
    const int percent =
        std::max(percent_, static_cast<int>(std::lround(std::clamp(fraction, 0.0, 1.0) * 100)));
    if (percent == percent_ && message == message_) return;
    percent_ = percent;
    message_ = message;
    send("progress", {{"fraction", percent / 100.0}, {"message", message}});
  }

  void done(const MaskResult& result) {
    Json details = {{"kind", records::job_kind_name(result.kind)}};
    if (result.output_path) {
      details["output_path"] = path_to_utf8(*result.output_path);
    } else {
      details["text"] = to_utf8(result.text.value_or(Text()));
    }
    Json& mapping = details["mapping"] = Json::array();
    for (const MappingEntry& entry : result.mapping) {
      mapping.push_back(Json::array({to_utf8(entry.placeholder), to_utf8(entry.original)}));
    }
    details["warnings"] = result.warnings;
    send("done", details);
  }

  void failed(const std::string& message) { send("failed", {{"message", message}}); }

private:
  // Members of details would replace an id or event of the same name, so callers must not use
  // those keys. The flush lets the reader see progress while the job still runs.
  void send(std::string_view event, const Json& details) {
    Json line = {{"id", id_}, {"event", event}};
    line.update(details);
    events_ << dump_json(line) << '\n' << std::flush;
  }

  std::ostream& events_;
  std::string id_;
  int percent_ = 0;
  std::string message_;
};

void load_models(std::optional<MaskingHub>& hub) {
  provision_silently();
  hub.emplace();
}

MaskResult run_job(const Json& request, std::optional<MaskingHub>& hub, Reply& reply) {
  if (!request.is_object()) throw InputError("请求格式有误：每行应为一个 UTF-8 编码的 JSON 对象。");
  if (member(request, "cmd") != "mask") throw InputError("请求格式有误：无法识别的命令。");
  const Json& path = member(request, "path");
  const Json& text = member(request, "text");
  // One of the two must be a string and the other null, so a path along with an empty text is
  // refused too.
  if (!(path.is_string() && text.is_null()) && !(text.is_string() && path.is_null())) {
    throw InputError("请求格式有误：应提供 path 或 text 之一。");
  }
  const std::string language = text_form(member(request, "language"));
  const MaskOptions options{
      .language = language.empty() ? Language::Zh : language_from_name(language),
      .progress = [&](double fraction, const std::string& message) { reply.progress(fraction, message); },
  };
  // Loading waits until the request has passed the checks above, so a malformed one costs no load.
  if (!hub) load_models(hub);
  if (path.is_string()) return mask_file(*hub, path_from_utf8(text_form(path)), options);
  return mask_text(*hub, from_utf8(text_form(text)), options);
}

}  // namespace

void serve_jobs(std::istream& requests, std::ostream& events) {
  std::optional<MaskingHub> hub;
  try {
    load_models(hub);
  } catch (const Error& error) {
    // Each job tries again, and tells the user.
    qCWarning(log_jobs) << error.what();
  }
  for (std::string line; events && std::getline(requests, line);) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    // The parser would take a NUL for the end of the line.
    const Json request = line.find('\0') == std::string::npos ? parse_json(line).value_or(Json()) : Json();
    if (member(request, "cmd") == "quit") return;
    Reply reply(events, request);
    try {
      // A result that cannot be turned into JSON still ends in a failed event, since the line is
      // built before it is written.
      reply.done(run_job(request, hub, reply));
    } catch (const std::exception&) {
      reply.failed(current_failure_message());
    }
  }
}

}  // namespace velmora::jobs
