/*
 * Runs HTTP exchanges through libcurl. Both http_send and http_download build a Transfer from the
 * request, add their own limits, and hand run() a sink that takes the body piece by piece. An
 * exception from the sink is kept aside while libcurl winds up and is then rethrown, whereas
 * libcurl's own failures become HttpError kinds. The request must stay alive until run() returns,
 * because its body is not copied.
 */
#include "base/http.h"

#include <curl/curl.h>

#include <QSaveFile>
#include <QUrl>
#include <exception>

#include "base/handle.h"
#include "base/qt_text.h"
#include "base/regex.h"

namespace velmora {
namespace {

using Kind = HttpError::Kind;

// QUrl::host() gives an IPv6 address without its brackets, so [::1] is compared as ::1.
const Regex RE_LOOPBACK_HOST{UR"(localhost|127(?:\.[0-9]{1,3}){3}|::1)"};

// The longest wait for network activity before the loop goes round again. A stop need not sit it
// out, since it wakes the handle.
constexpr int POLL_MS = 200;

// One exchange. It runs on a multi handle because only that can be woken at once by a stop.
class Transfer {
public:
  // May throw, which ends the transfer.
  using Sink = std::function<void(std::string_view bytes)>;

  explicit Transfer(const HttpRequest& request) {
    // A local static is initialised once even when threads race to it, so concurrent first
    // transfers share a single curl_global_init.
    static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    easy_.reset(curl_easy_init());
    multi_.reset(curl_multi_init());
    if (initialised != CURLE_OK || !easy_ || !multi_) {
      throw HttpError(Kind::Connection, "无法初始化网络组件。");
    }
    // libcurl reads a timeout of 0 as no limit or as its own default, not as an immediate end.
    if (request.timeout.count() <= 0) throw HttpError(Kind::BadRequest, "超时时间必须大于 0。");

    set(CURLOPT_URL, request.url.c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_USERAGENT, "Velmora");
    // An empty proxy also overrides the proxy environment variables, which libcurl would otherwise
    // heed.
    if (is_loopback_url(request.url)) set(CURLOPT_PROXY, "");
    for (const auto& [name, value] : request.headers) add_header(name, value);
    // With that header a large POST could first wait for the server's 100 Continue.
    add_header("Expect", "");  // an empty value takes libcurl's own header away
    set(CURLOPT_HTTPHEADER, headers_.get());
    // The size is given explicitly because a body may contain zero bytes. CURLOPT_POSTFIELDS keeps
    // only the pointer and makes the request a POST.
    if (request.body) {
      set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body->size()));
      set(CURLOPT_POSTFIELDS, request.body->data());
    }
  }

  template <class Value>
  void set(CURLoption option, Value value) {
    curl_easy_setopt(easy_.get(), option, value);
  }

  void run(Sink sink, const std::stop_token& stop) {
    sink_ = std::move(sink);
    set(CURLOPT_WRITEFUNCTION, &Transfer::receive);
    set(CURLOPT_WRITEDATA, this);
    const CURLcode code = perform(stop);
    // This comes before the codes below: when the sink throws, libcurl only knows of a write
    // error, and the real cause would be lost.
    if (sink_failure_) std::rethrow_exception(sink_failure_);
    if (code == CURLE_OK) return;
    // perform() borrows this code to report a stop; no aborting callback is installed.
    if (code == CURLE_ABORTED_BY_CALLBACK) throw HttpError(Kind::Stopped, "请求已取消。");
    if (code == CURLE_OPERATION_TIMEDOUT) throw HttpError(Kind::TimedOut, "请求超时。");
    if (code == CURLE_URL_MALFORMAT || code == CURLE_UNSUPPORTED_PROTOCOL) {
      throw HttpError(Kind::BadRequest, "服务地址无效。");
    }
    throw HttpError(Kind::Connection, std::string("网络连接失败（") + curl_easy_strerror(code) + "）。");
  }

  int status() const {
    long status = 0;
    curl_easy_getinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &status);
    return static_cast<int>(status);
  }

  std::int64_t announced_size() const {
    // libcurl answers -1 for an unknown length, which becomes 0.
    curl_off_t size = 0;
    curl_easy_getinfo(easy_.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size);
    return std::max<std::int64_t>(size, 0);
  }

private:
  void add_header(const std::string& name, const std::string& value) {
    const std::string line = name + ": " + value;
    // The explicit length 3 keeps the zero byte in the set. A line break would begin another
    // header, and a zero byte would cut the line short at c_str().
    if (line.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) {
      throw HttpError(Kind::BadRequest, "密钥或请求头含有换行等非法字符。");
    }
    // The append returns the head of the same list, so ownership is released first; otherwise
    // reset() would free the list it is being given.
    headers_.reset(curl_slist_append(headers_.release(), line.c_str()));
  }

  CURLcode perform(const std::stop_token& stop) {
    // Its destructor waits for a callback that is still running, so no wake-up can reach the multi
    // handle after this function has returned.
    const std::stop_callback wake(stop, [this] { curl_multi_wakeup(multi_.get()); });
    curl_multi_add_handle(multi_.get(), easy_.get());
    int running = 0;
    // curl_multi_perform does not block; the waiting is done in the poll. The loop ends on a stop,
    // on a multi error, or when no transfer is running.
    while (!stop.stop_requested() && curl_multi_perform(multi_.get(), &running) == CURLM_OK && running > 0) {
      curl_multi_poll(multi_.get(), nullptr, 0, POLL_MS, nullptr);
    }
    int queued = 0;
    const CURLMsg* const done = curl_multi_info_read(multi_.get(), &queued);
    const CURLcode unfinished = stop.stop_requested() ? CURLE_ABORTED_BY_CALLBACK : CURLE_RECV_ERROR;
    // A message exists only for a finished transfer. One that finished just as the stop came
    // therefore keeps its own result. The code is copied out here because removing the handle
    // invalidates the message.
    const CURLcode code = done ? done->data.result : unfinished;
    curl_multi_remove_handle(multi_.get(), easy_.get());
    return code;
  }

  // An exception must not cross libcurl's C frames, so it is stored for run(). Returning a count
  // other than the one offered makes libcurl abort.
  static std::size_t receive(char* bytes, std::size_t size, std::size_t count, void* context) {
    auto& transfer = *static_cast<Transfer*>(context);
    try {
      transfer.sink_({bytes, size * count});
      return size * count;
    } catch (...) {
      transfer.sink_failure_ = std::current_exception();
      return 0;
    }
  }

  // Members are destroyed from the last to the first, so the easy handle goes before the multi
  // handle and before the header list it points to.
  Handle<curl_slist, curl_slist_free_all> headers_;
  Handle<CURLM, curl_multi_cleanup> multi_;
  Handle<CURL, curl_easy_cleanup> easy_;
  Sink sink_;
  std::exception_ptr sink_failure_;
};

// libcurl takes a long, which has 32 bits on Windows, and caps its limits there.
long capped_milliseconds(std::chrono::milliseconds duration) {
  // Thirty days, 2592000000 ms, come out as 2147483647.
  return static_cast<long>(std::min<std::int64_t>(duration.count(), std::numeric_limits<int>::max()));
}

}  // namespace

HttpResponse http_send(const HttpRequest& request, const std::stop_token& stop) {
  Transfer transfer(request);
  transfer.set(CURLOPT_TIMEOUT_MS, capped_milliseconds(request.timeout));
  HttpResponse response;
  transfer.run(
      [&](std::string_view bytes) {
        // Checked before appending, so the body never exceeds the limit: with a limit of 10 and 8
        // bytes held, 2 more are accepted and 3 are refused.
        if (response.body.size() + bytes.size() > request.max_response_bytes) {
          throw HttpError(Kind::TooLarge, "服务返回的内容过大。");
        }
        response.body += bytes;
      },
      stop);
  response.status = transfer.status();
  return response;
}

void require_ok(const HttpResponse& response) {
  if (!response.ok()) {
    throw HttpError(Kind::Status, "服务返回 HTTP " + std::to_string(response.status) + "。");
  }
}

void http_download(const HttpRequest& request, const Path& file, const DownloadProgress& progress,
                   const std::stop_token& stop, Redirects redirects) {
  Transfer transfer(request);
  transfer.set(CURLOPT_CONNECTTIMEOUT_MS, capped_milliseconds(request.timeout));
  // A download has no limit on its total time. It fails when it stays below 1 byte per second for
  // the length of the timeout: 30000 ms gives 30 s. 500 ms would divide to 0, which turns the
  // check off, hence the minimum of 1.
  transfer.set(CURLOPT_LOW_SPEED_LIMIT, 1L);
  transfer.set(CURLOPT_LOW_SPEED_TIME, std::max(1L, capped_milliseconds(request.timeout) / 1000));
  transfer.set(CURLOPT_FOLLOWLOCATION, redirects == Redirects::Follow ? 1L : 0L);
  transfer.set(CURLOPT_REDIR_PROTOCOLS_STR, "https");
  transfer.set(CURLOPT_MAXREDIRS, 10L);

  const std::string unwritable = "无法保存下载的文件，请检查磁盘空间和文件夹权限：" + path_to_utf8(file);
  QSaveFile output(path_to_qstring(file));
  // Opened before anything is sent, so an unwritable target costs no exchange.
  if (!output.open(QIODevice::WriteOnly)) throw Error(unwritable);
  std::int64_t received = 0;
  transfer.run(
      [&](std::string_view bytes) {
        // Checked before writing, so the body of an error answer never enters the file.
        require_ok({transfer.status()});
        if (output.write(bytes.data(), std::ssize(bytes)) != std::ssize(bytes)) throw Error(unwritable);
        received += std::ssize(bytes);
        if (progress) progress(received, transfer.announced_size());
      },
      stop);
  // An answer without a body never calls the sink, so its status is checked here, before the
  // commit.
  require_ok({transfer.status()});
  if (!output.flush() || !output.commit()) throw Error(unwritable);
}

bool is_loopback_url(const std::string& url) {
  return RE_LOOPBACK_HOST.matches(from_qstring(QUrl(QString::fromStdString(url)).host()));
}

}  // namespace velmora
