/*
 * Finds or starts an Ollama server and reports whether it has a given model. `start_local_ollama`
 * probes the URL first, and only when nothing answers spawns the program on a background thread
 * and polls until it responds. That thread lives as long as the server process and clears
 * `running_` when it exits, which is how the polling learns of an early death.
 */
#include "core/ollama_starter.h"

#include <QDeadlineTimer>

#include "base/http.h"
#include "base/json.h"
#include "base/process.h"
#include "base/waiting.h"
#include "core/dir_layout.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;

#ifdef Q_OS_WIN
constexpr auto EXECUTABLE_NAME = "ollama.exe";
#else
constexpr auto EXECUTABLE_NAME = "ollama";
#endif

Json list_models(const std::string& url, const std::stop_token& stop) {
  const HttpResponse response = http_send({.url = url + "/api/tags", .timeout = 8s}, stop);
  require_ok(response);
  const Json reply = parse_json(response.body).value_or(Json());
  const Json& models = member(reply, "models");
  // A null or absent list passes as a server without models; other shapes are errors.
  if (!reply.is_object() || !(models.is_array() || models.is_null())) throw Error("返回的内容无法识别。");
  return models;
}

}  // namespace

std::string local_ollama_url() {
  return "http://127.0.0.1:" + std::to_string(OLLAMA_PORT);
}

std::optional<Path> ollama_exe() {
  const Path own = resolve_app_root() / "ollama" / EXECUTABLE_NAME;
  return is_file(own) ? own : find_program("ollama");
}

std::optional<Path> local_models_dir() {
  const Path folder = resolve_app_root() / "ollama" / "models";
  return is_folder(folder) ? std::optional(folder) : std::nullopt;
}

ServiceStatus model_status(const std::string& url, const std::string& model, const std::stop_token& stop) {
  try {
    for (const Json& listed : list_models(url, stop)) {
      // The whole name must match: "qwen3" does not find "qwen3:8b".
      if (text_form(member(listed, "name")) == model) return {true, "本地 LLM 服务就绪。"};
    }
  } catch (const Error& error) {
    return {false, std::string("Ollama 已运行，但查询模型列表失败：") + error.what()};
  }
  return {false, "Ollama 已运行，但未找到模型 " + model +
                     "（可能复用了本机其它 Ollama 实例，其模型库不含该模型）。"
                     "脱敏将退化为规则模式，漏判可能增多。"};
}

bool OllamaStarter::start_local_ollama(std::chrono::seconds wait, const std::stop_token& stop) {
  if (is_up(stop)) return true;
  // An earlier call may have given up waiting while its server was still starting; that one is
  // waited for again, not started twice.
  if (!running_) {
    const std::optional<Path> program = ollama_exe();
    if (!program || stop.stop_requested()) return false;
    spawn(*program);
  }
  const QDeadlineTimer deadline(wait);
  while (!is_up(stop)) {
    // Gives up at once when the process has exited. The deadline is checked only after a failed
    // probe, so even a `wait` of zero gets one probe after the spawn.
    if (!running_ || deadline.hasExpired() || !sleep_unless_stopped(500ms, stop)) return false;
  }
  return true;
}

ServiceStatus OllamaStarter::llm_service_status(const std::string& model, std::chrono::seconds wait,
                                                const std::stop_token& stop) {
  if (start_local_ollama(wait, stop)) return model_status(url_, model, stop);
  return {false, "未能启动本地 Ollama 服务（缺少 ollama 组件、端口被占用或被安全软件拦截）。"};
}

void OllamaStarter::stop_ollama() {
  // Assigning over a running jthread requests its stop and joins it, so this blocks until the
  // server's thread has finished.
  keeper_ = {};
}

bool OllamaStarter::is_up(const std::stop_token& stop) const {
  try {
    return http_send({.url = url_ + "/api/version", .timeout = 1s}, stop).ok();
  } catch (const HttpError&) {
    // No answer is the normal state while a server starts up, so it is a result here and not an
    // error.
    return false;
  }
}

void OllamaStarter::spawn(const Path& program) {
  Command command{.program = program, .arguments = {"serve"}, .discard_output = true};
  if (const auto models = local_models_dir()) command.environment["OLLAMA_MODELS"] = path_to_utf8(*models);
  // Set before the thread starts. Set afterwards, it could overwrite the thread's own false, and a
  // dead server would seem to be running.
  running_ = true;
  // The command is copied because the thread outlives this call. The token is the thread's own, so
  // a caller who cancels the wait does not end the server.
  keeper_ = std::jthread([this, command](const std::stop_token& stop) {
    run_program(command, stop);
    running_ = false;
  });
}

}  // namespace velmora
