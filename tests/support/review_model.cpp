#include "support/review_model.h"

#include "core/dir_layout.h"

namespace velmora::test {

void use_review_service(const std::string& url, int timeout_seconds) {
  const Json settings = {{"base_url", url}, {"model", "counsel"}, {"timeout_seconds", timeout_seconds}};
  write_file_atomically(config_dir() / "review_service.json", dump_json(settings));
}

ChatAnswer model_opines(const review::ReviewIssues& issues) {
  return ChatAnswer::says(dump_json({{"issues", review::issues_to_json(issues)}}));
}

}  // namespace velmora::test
