// What the window does for the language model that gives masking a second opinion. Nothing here throws.
#pragma once

#include <stop_token>
#include <string>

#include "core/ollama_starter.h"

namespace velmora::jobs {

struct LocalModelStatus {
  bool ready = false;   // otherwise masking works on rules alone
  std::string message;  // a few Chinese words for a status line
  std::string details;  // several lines: the self-check's result and the hardware
};

// The start-up self-check. Probes the hardware and writes `num_gpu`; starts or finds Ollama, unless the user
// has switched the model off or named another service; and sets the local model up when it is there and the
// user has made no choice. Blocks for up to a minute and a half, so keep it off the GUI thread; after a stop
// it returns within a second. A server that it starts lives as long as `ollama`.
LocalModelStatus start_local_model(OllamaStarter& ollama, const std::stop_token& stop = {});

// Writes `think` for the runs to come. Quick, unless a key in the settings file must first be moved to a
// locked credential store.
void set_deep_thinking(bool think);

}  // namespace velmora::jobs
