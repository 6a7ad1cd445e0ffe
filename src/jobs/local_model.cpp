/*
 * Finds out whether a language model can be used and words the answer for the user.
 * start_local_model() stores the GPU recommendation, then self_check() either sets up the local
 * Ollama or, when the settings already hold a choice, only checks them. Each shortfall found on
 * the way ends in rules_only(), whose details give the reason.
 */
#include "jobs/local_model.h"

#include "core/anonymization/arbiter/settings.h"
#include "core/anonymization/arbiter/transport.h"
#include "core/machine_probe.h"

namespace velmora::jobs {
namespace {

using namespace arbiter;

// The rule book and its examples alone fill Ollama's default context.
constexpr int LOCAL_NUM_CTX = 8192;

LocalModelStatus rules_only(std::string reason) {
  return {false, "大模型未就绪，仅按规则脱敏", std::move(reason)};
}

LocalModelStatus from_self_check(const ServiceStatus& service) {
  return service.ready ? LocalModelStatus{true, "本地大模型已就绪", service.message}
                       : rules_only(service.message);
}

LocalModelStatus set_up_local_model(OllamaStarter& ollama, const Json& fields, const std::stop_token& stop) {
  const ServiceStatus service =
      ollama.llm_service_status(DEFAULT_OLLAMA_MODEL, OllamaStarter::DEFAULT_WAIT, stop);
  // Nothing is saved until the service is ready, so a failed attempt leaves no choice in the
  // settings and the next start tries the setup again.
  if (!service.ready) return from_self_check(service);

  Json settings = {
      {"enabled", true}, {"provider", "ollama"}, {"base_url", ollama.url()}, {"model", DEFAULT_OLLAMA_MODEL}};
  // A key or context size that is already in the settings is kept.
  if (!truth_value(member(fields, "api_key"))) settings["api_key"] = PLACEHOLDER_KEY;
  if (!fields.contains("num_ctx")) settings["num_ctx"] = LOCAL_NUM_CTX;
  update_config_fields(settings, stop);
  // Reads the settings back, so that a failed save is noticed here.
  if (!load_config(stop).is_usable()) return rules_only("无法保存或读取大模型设置（model_arbiter.json）。");
  return from_self_check(service);
}

LocalModelStatus check_chosen_model(OllamaStarter& ollama, const std::stop_token& stop) {
  const ModelArbiterConfig config = load_config(stop);
  if (!config.enabled) return rules_only("model_arbiter.json 未启用大模型，或其中有无效的值。");
  if (!config.is_usable()) return rules_only("model_arbiter.json 缺少服务地址、模型名称或密钥。");

  const std::string root = service_root(config);
  // The cases narrow step by step: the address of our own starter goes through that starter,
  // another Ollama on this machine is only asked for its status, and any other service is accepted
  // without being contacted.
  if (root == ollama.url()) {
    return from_self_check(ollama.llm_service_status(config.model, OllamaStarter::DEFAULT_WAIT, stop));
  }
  if (config.uses_ollama_native() && is_loopback_url(root)) {
    return from_self_check(model_status(root, config.model, stop));
  }
  const std::string warning = is_loopback_url(root) ? "" : "脱敏时，合同原文会发送到该服务。";
  return {true, "使用自行配置的大模型服务", "模型：" + config.model + "。" + warning};
}

LocalModelStatus self_check(OllamaStarter& ollama, const std::stop_token& stop) {
  // Comes before the file is read, so the environment overrides whatever the settings say.
  if (disabled_by_environment()) return rules_only("大模型已由环境变量 VX_DISABLE_LLM 关闭。");
  const std::optional<Json> fields = read_config_fields();
  if (!fields) return rules_only("model_arbiter.json 无法读取，请检查其格式。");
  // The presence of either field counts, whatever its value: "enabled": false is a choice too, and
  // the automatic setup does not overrule it.
  const bool user_has_chosen = fields->contains("enabled") || fields->contains("provider");
  return user_has_chosen ? check_chosen_model(ollama, stop) : set_up_local_model(ollama, *fields, stop);
}

}  // namespace

LocalModelStatus start_local_model(OllamaStarter& ollama, const std::stop_token& stop) {
  const HardwareInfo hardware = detect_hardware(false, stop);
  // Leaves before the update, so that the result of an interrupted detection is not stored.
  if (stop.stop_requested()) return rules_only("自检已取消。");
  // Without a recommendation the field is still passed on, as a null.
  const Json num_gpu = hardware.recommended_num_gpu ? Json(*hardware.recommended_num_gpu) : Json();
  const ConfigUpdate update = update_config_fields({{"num_gpu", num_gpu}}, stop);

  LocalModelStatus status = self_check(ollama, stop);
  // Kept from the earlier update and added only now, because self_check() creates the status.
  if (update == ConfigUpdate::KeyLeftInFile) {
    status.details += "\n系统凭据库不可用，密钥仍保存在 model_arbiter.json 中（仅当前用户可读）。";
  }
  status.details += "\n" + hardware.summary();
  if (!hardware.supported) status.details += "（" + hardware.unsupported_reason + "）";
  return status;
}

void set_deep_thinking(bool think) {
  // Touches neither "enabled" nor "provider", so self_check() does not take this for a choice of
  // model.
  update_config_fields({{"think", think}});
}

}  // namespace velmora::jobs
