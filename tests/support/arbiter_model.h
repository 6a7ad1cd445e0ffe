// A ChatServer in the part of the arbiter's model.
#pragma once

#include "core/anonymization/arbiter/reply.h"
#include "core/anonymization/arbiter/settings.h"
#include "support/chat_server.h"

namespace velmora::test {

// Usable settings for the service at `url`.
arbiter::ModelArbiterConfig arbiter_config(const std::string& url, const std::string& provider = "ollama");

// The same as the user's settings file.
void enable_arbiter(const std::string& url, const std::string& provider = "ollama");

// A well-formed reply.
ChatAnswer model_rules(const std::vector<arbiter::Verdict>& verdicts,
                       const std::vector<arbiter::MissedEntity>& missed = {});

}  // namespace velmora::test
