// HTTP and HTTPS, blocking and thread-safe. The peer's certificate is verified, a redirect is not followed
// unless asked for, and a loopback host is never reached through a proxy.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

#include "base/error.h"
#include "base/files.h"

namespace velmora {

struct HttpRequest {
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::optional<std::string> body;  // a POST when there is one, else a GET
  // For the whole exchange; in a download, for connecting and for each wait for data.
  std::chrono::milliseconds timeout = std::chrono::seconds(30);
  std::size_t max_response_bytes = std::size_t{16} << 20;  // not for downloads
};

struct HttpResponse {
  int status = 0;
  std::string body;

  bool ok() const { return status >= 200 && status < 300; }
};

// No complete answer came. The message quotes neither the address nor a header.
class HttpError : public Error {
public:
  enum class Kind {
    BadRequest,  // nothing was sent: no HTTP address, a line break in a header, or no time to wait
    Connection,  // refused, unresolved, untrusted or broken off
    TimedOut,
    TooLarge,
    Stopped,
    Status,  // only from require_ok and http_download
  };

  HttpError(Kind kind, const std::string& message) : Error(message), kind_(kind) {}

  Kind kind() const { return kind_; }

private:
  Kind kind_;
};

// The answer, whatever its status. Throws HttpError.
HttpResponse http_send(const HttpRequest& request, const std::stop_token& stop = {});

// Throws HttpError, naming the status, unless that is 2xx.
void require_ok(const HttpResponse& response);

// `total` is 0 while the server has not said.
using DownloadProgress = std::function<void(std::int64_t received, std::int64_t total)>;

// For downloads whose content is checked afterwards. Only redirects to HTTPS are followed.
enum class Redirects { Refuse, Follow };

// Streams the answer into `file`, which appears only when it is complete. Throws HttpError, also for a status
// other than 2xx, and Error when the file cannot be written.
void http_download(const HttpRequest& request, const Path& file, const DownloadProgress& progress = {},
                   const std::stop_token& stop = {}, Redirects redirects = Redirects::Refuse);

// Whether the address names this machine: localhost, 127.x.x.x or [::1].
bool is_loopback_url(const std::string& url);

}  // namespace velmora
