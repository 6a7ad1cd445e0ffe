/*
 * Runs an HTTP server on a thread of its own and gives the answers a test has set up. A POST is
 * parsed, logged and counted, then passed to the current responder, whose answer is sent in the
 * protocol of the request's path; a GET is looked up in a table of pages. One mutex guards the
 * log, counters, pages and responder, and one condition variable announces both new requests and
 * the shutdown.
 */
#include "support/chat_server.h"

#include <httplib.h>

#include <condition_variable>
#include <csignal>
#include <mutex>
#include <thread>

namespace velmora::test {
namespace {

// Only /api/chat gets Ollama's form, with the message at the top level. Other paths get OpenAI's
// list of choices.
std::string wrapped(const std::string& path, const std::string& content) {
  const Json message = {{"role", "assistant"}, {"content", content}};
  if (path == "/api/chat") return dump_json({{"message", message}, {"done", true}});
  const Json choice = {{"index", 0}, {"message", message}, {"finish_reason", "stop"}};
  return dump_json({{"choices", Json::array({choice})}});
}

}  // namespace

std::string ChatRequest::prompt() const {
  const Json& messages = member(body, "messages");
  return messages.empty() ? std::string() : text_form(member(messages.back(), "content"));
}

struct ChatServer::State {
  void get(const httplib::Request& request, httplib::Response& response) {
    std::unique_lock lock(mutex);
    const auto page = pages.find(request.path);
    send(page == pages.end() ? ChatAnswer::raw(404) : page->second, request, response, lock);
  }

  void post(const httplib::Request& request, httplib::Response& response) {
    const ChatRequest chat{request.path,
                           {request.headers.begin(), request.headers.end()},
                           parse_json(request.body).value_or(Json())};
    std::unique_lock lock(mutex);
    // Logged before the answer is worked out, so a test can wait for a request whose answer is
    // still held back.
    requests.push_back(chat);
    most_in_flight = std::max(most_in_flight, ++in_flight);
    changed.notify_all();
    // The copy is called without the lock, so a responder may block or call the server's methods
    // while other requests are answered.
    const Responder respond = responder;
    lock.unlock();
    const ChatAnswer answer = respond(chat);
    lock.lock();
    send(answer, request, response, lock);
    --in_flight;
  }

  // The answer is passed by value because the wait below gives up the mutex, and serve() may then
  // replace the page it came from.
  void send(const ChatAnswer answer, const httplib::Request& request, httplib::Response& response,
            std::unique_lock<std::mutex>& lock) {
    if (answer.kind == ChatAnswer::Kind::Hang) changed.wait(lock, [&] { return closing; });
    response.status = answer.status;
    for (const auto& [name, value] : answer.headers) response.set_header(name, value);
    const bool wrap = answer.kind == ChatAnswer::Kind::Content;
    response.set_content(wrap ? wrapped(request.path, answer.text) : answer.text, "application/json");
  }

  httplib::Server server;
  std::thread listener;
  // Set in the constructor and not changed afterwards, so it is read without the lock.
  int port = 0;

  std::mutex mutex;
  std::condition_variable changed;
  Responder responder;
  std::map<std::string, ChatAnswer> pages;
  std::vector<ChatRequest> requests;
  int in_flight = 0;
  int most_in_flight = 0;
  bool closing = false;
};

ChatServer::ChatServer() : state_(std::make_unique<State>()) {
  // Writing to a connection that the client has closed would otherwise end the process. The
  // setting is process-wide and stays after the server is gone.
  std::signal(SIGPIPE, SIG_IGN);
  script({ChatAnswer::raw(500)});
  serve("/api/version", ChatAnswer::raw(200, R"({"version":"0.9.0"})"));
  serve("/api/tags", ChatAnswer::raw(200, R"({"models":[{"name":"qwen3:8b"}]})"));
  state_->server.Get(".*", std::bind_front(&State::get, state_.get()));
  state_->server.Post(".*", httplib::Server::Handler(std::bind_front(&State::post, state_.get())));
  // Bound before the listener starts, so the port is known and a failure can be thrown from here.
  state_->port = state_->server.bind_to_any_port("127.0.0.1");
  if (state_->port <= 0) throw std::runtime_error("no free loopback port");
  state_->listener = std::thread([this] { state_->server.listen_after_bind(); });
  // A stop before the server runs would be lost.
  while (!state_->server.is_running()) std::this_thread::yield();
}

ChatServer::~ChatServer() {
  {
    const std::scoped_lock lock(state_->mutex);
    // Set under the mutex, so a handler that has just checked it and is about to sleep cannot miss
    // the wake-up.
    state_->closing = true;
  }
  state_->changed.notify_all();
  // Comes after the wake-up, since a handler that still hangs would keep the listener from ending
  // and join() from returning.
  state_->server.stop();
  state_->listener.join();
}

int ChatServer::port() const {
  return state_->port;
}

std::string ChatServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port()) + path;
}

void ChatServer::script(std::vector<ChatAnswer> answers) {
  // Copies of the lambda share this position, and it is atomic because they can run at once. With
  // two answers, the third request gets min(2, 1) = 1, the last one again. The list must not be
  // empty, or at() throws.
  const auto next = std::make_shared<std::atomic<std::size_t>>(0);
  respond_with([answers = std::move(answers), next](const ChatRequest&) {
    return answers.at(std::min((*next)++, answers.size() - 1));
  });
}

void ChatServer::respond_with(Responder responder) {
  const std::scoped_lock lock(state_->mutex);
  state_->responder = std::move(responder);
}

void ChatServer::serve(const std::string& path, ChatAnswer answer) {
  const std::scoped_lock lock(state_->mutex);
  state_->pages[path] = std::move(answer);
}

std::vector<ChatRequest> ChatServer::requests() const {
  const std::scoped_lock lock(state_->mutex);
  return state_->requests;
}

bool ChatServer::wait_for_requests(std::size_t count) const {
  std::unique_lock lock(state_->mutex);
  // The condition looks at the log, so requests that came before this call count too.
  return state_->changed.wait_for(lock, std::chrono::minutes(1),
                                  [&] { return state_->requests.size() >= count; });
}

int ChatServer::most_in_flight() const {
  const std::scoped_lock lock(state_->mutex);
  return state_->most_in_flight;
}

}  // namespace velmora::test
