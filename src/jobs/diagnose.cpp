/*
 * Checks one part of the language model's setup, prints what it finds and returns whether that
 * part is in order. diagnose() only picks the check by name. The arbiter check puts two fixed
 * sentences to the configured model, the Ollama check tries to get the service ready, and the
 * hardware check prints what was detected.
 */
#include "jobs/diagnose.h"

#include <ostream>

#include "core/anonymization/arbiter/segment_judge.h"
#include "core/machine_probe.h"
#include "core/ollama_starter.h"

namespace velmora::jobs {
namespace {

constexpr std::size_t CANDIDATE_COLUMN = 16;

const char* yes_or_no(bool value) {
  return value ? "True" : "False";
}

std::string path_or_none(const std::optional<Path>& path) {
  return path ? path_to_utf8(*path) : "None";
}

void show_verdicts(arbiter::SegmentJudge& judge, TextView sentence, const arbiter::Candidates& candidates,
                   std::ostream& out) {
  // Flushed so that the sentence is visible while the model is still working on it.
  out << "\n句: " << to_utf8(sentence) << std::endl;
  const arbiter::Verdicts verdicts = judge.decide_candidates(sentence, candidates);
  for (const Text& candidate : candidates) {
    Text padded = candidate;
    // Pads without ever cutting: "第八条" gets 13 spaces to reach 16 characters, while a candidate of
    // 20 stays at 20.
    padded.resize(std::max(padded.size(), CANDIDATE_COLUMN), U' ');
    const auto verdict = verdicts.find(candidate);
    // A candidate may be missing from the verdicts; it is shown as "(no result)", to tell it from
    // one judged not sensitive.
    const bool judged = verdict != verdicts.end();
    out << "  " << to_utf8(padded) << " -> "
        << (judged ? yes_or_no(verdict->second.sensitive) : "(no result)") << "  "
        << (judged ? to_utf8(verdict->second.type) : "") << '\n';
  }
}

bool diagnose_arbiter(std::ostream& out) {
  arbiter::SegmentJudge judge(arbiter::load_config());
  const arbiter::ModelArbiterConfig& config = judge.config();
  out << "config: enabled=" << yes_or_no(config.enabled) << " provider=" << config.provider
      << " model=" << config.model << " usable=" << yes_or_no(config.is_usable()) << '\n';
  show_verdicts(judge,
                U"超出部分适用第八条变更条款,IPC/CPC 国际分类号由乙方林书远在锦州负责。"
                U"本协议适用中华人民共和国法律。",
                {U"第八条", U"IPC/CPC", U"林书远", U"锦州", U"中华人民共和国"}, out);
  show_verdicts(judge, U"地域筛选(中国、美国、日本、德国等主要法域,具体覆盖在开发第一月确认);",
                {U"中国", U"美国", U"日本", U"德国", U"第一月"}, out);
  // Read after both sentences, so that it covers the failures of either. The verdicts themselves
  // do not count: an odd answer still passes.
  return config.is_usable() && judge.stats().llm_fail == 0;
}

bool diagnose_ollama(std::ostream& out) {
  // Flushed before the call below, which may wait for the service.
  out << "ollama exe: " << path_or_none(ollama_exe()) << "\nmodels dir: " << path_or_none(local_models_dir())
      << "\nstarting ..." << std::endl;
  const ServiceStatus status = OllamaStarter().llm_service_status();
  out << "ready: " << yes_or_no(status.ready) << ' ' << status.message << '\n';
  return status.ready;
}

bool diagnose_hardware(std::ostream& out) {
  const HardwareInfo hardware = detect_hardware();
  const std::optional<int> num_gpu = hardware.recommended_num_gpu;
  out << hardware.summary() << "\nrecommended_num_gpu = " << (num_gpu ? std::to_string(*num_gpu) : "None")
      << '\n';
  // A missing GPU recommendation prints as "None" and does not fail the check.
  return hardware.supported;
}

}  // namespace

std::optional<bool> diagnose(std::string_view subject, std::ostream& out) {
  if (subject == "arbiter") return diagnose_arbiter(out);
  if (subject == "ollama") return diagnose_ollama(out);
  if (subject == "hardware") return diagnose_hardware(out);
  return std::nullopt;
}

}  // namespace velmora::jobs
