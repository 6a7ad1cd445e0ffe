// Where contracts are sent for review: review_service.json in the configuration folder, and the key in the
// credential store. Thread-safe.
#pragma once

#include <cstdint>
#include <stop_token>
#include <string>

namespace velmora::review {

inline constexpr auto API_KEY_VARIABLE = "VELMORA_REVIEW_API_KEY";

struct ReviewService {
  std::string base_url = "https://open.bigmodel.cn/api/paas/v4";
  std::string model = "glm-4.6";
  std::int64_t timeout_seconds = 300;  // for each request
};

// Reads the file anew; the defaults stand in for what it does not name. A broken file throws Error: it may be
// meant to keep contracts away from the default service.
ReviewService load_review_service();

// The key of API_KEY_VARIABLE, else `entered`, else the stored one; empty when there is none. May block.
std::string resolve_api_key(const std::string& entered = {}, const std::stop_token& stop = {});

// False when no credential store took it. May block.
[[nodiscard]] bool store_api_key(const std::string& key, const std::stop_token& stop = {});

}  // namespace velmora::review
