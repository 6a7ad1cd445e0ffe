/*
 * Assembles the review service's settings from built-in defaults overlaid by a JSON file, and
 * finds or stores its key. A missing file leaves the defaults, while one that yields no JSON
 * object throws. The key is kept apart from that file, in the secret store.
 */
#include "doc/review/review_service.h"

#include "base/environment.h"
#include "base/error.h"
#include "base/json.h"
#include "base/secrets.h"
#include "core/dir_layout.h"

namespace velmora::review {
namespace {

constexpr auto SECRET_NAME = "review_service_api_key";
constexpr std::int64_t MAX_TIMEOUT_SECONDS = 3600;

}  // namespace

ReviewService load_review_service() {
  ReviewService service;
  const Path file = config_dir() / "review_service.json";
  if (!is_file(file)) return service;
  const auto fields = read_json_object(file);
  const auto broken = [&] { return Error("审核服务的配置文件有误，请检查：" + path_to_utf8(file)); };
  if (!fields) throw broken();

  // An absent key keeps the default, but one that is present and blank after trimming counts as a
  // broken file.
  const auto read_text = [&](const char* key, std::string& value) {
    if (!fields->contains(key)) return;
    value = to_utf8(trim(text_member(*fields, key)));
    if (value.empty()) throw broken();
  };
  read_text("base_url", service.base_url);
  read_text("model", service.model);
  while (service.base_url.ends_with('/')) service.base_url.pop_back();
  // Unlike the texts, an unusable number is ignored: 0 keeps 300, while 7200 becomes 3600.
  if (const auto seconds = integer_form(member(*fields, "timeout_seconds")); seconds && *seconds > 0) {
    service.timeout_seconds = std::min(*seconds, MAX_TIMEOUT_SECONDS);
  }
  return service;
}

std::string resolve_api_key(const std::string& entered, const std::stop_token& stop) {
  if (std::string key = environment_value(API_KEY_VARIABLE); !key.empty()) return key;
  return entered.empty() ? secret_store().read(SECRET_NAME, stop).value : entered;
}

bool store_api_key(const std::string& key, const std::stop_token& stop) {
  return secret_store().write(SECRET_NAME, key, stop);
}

}  // namespace velmora::review
