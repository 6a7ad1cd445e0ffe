// A ChatServer in the part of the review service.
#pragma once

#include "doc/review/review_issue.h"
#include "support/chat_server.h"

namespace velmora::test {

// Writes the user's settings file for the service at `url`.
void use_review_service(const std::string& url, int timeout_seconds = 300);

// A well-formed reply.
ChatAnswer model_opines(const review::ReviewIssues& issues);

}  // namespace velmora::test
