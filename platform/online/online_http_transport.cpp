#include "platform/online/online_http_transport.h"

#include <httplib.h>

#include <cctype>

namespace mox {

namespace {

// Connections kept open for later requests; the game rarely has more than three requests at once.
constexpr size_t kMaxIdleClients = 4;
// The socket timeouts sit past the deadline, so that the deadline, not a socket, decides.
constexpr std::chrono::seconds kSocketGrace{1};

bool IsUnreserved(unsigned char c) {
  return std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~';
}

void AppendEncoded(std::string& out, std::string_view text, bool keepSlash) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (const unsigned char c : text) {
    if (IsUnreserved(c) || (keepSlash && c == '/')) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xf];
    }
  }
}

std::string Target(const OnlineStoreUrl& url, const OnlineRequest& request) {
  std::string target = url.basePath;
  AppendEncoded(target, request.path, true);
  for (size_t i = 0; i < request.params.size(); ++i) {
    target += i == 0 ? '?' : '&';
    AppendEncoded(target, request.params[i].first, false);
    target += '=';
    AppendEncoded(target, request.params[i].second, false);
  }
  return target;
}

OnlineResponse Failure(OnlineError::Kind kind, std::string message) {
  OnlineResponse response;
  response.failed = true;
  response.failure = OnlineError{kind, 0, std::move(message)};
  return response;
}

}  // namespace

OnlineHttpTransport::OnlineHttpTransport(OnlineStoreUrl url, std::chrono::milliseconds timeout)
    : url_(std::move(url)), timeout_(timeout), watchdog_([this] { Watch(); }) {}

OnlineHttpTransport::~OnlineHttpTransport() {
  Abort();
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  changed_.notify_all();
  watchdog_.join();
}

std::string OnlineHttpTransport::Describe() const {
  return "the server " + url_.origin + url_.basePath;
}

std::shared_ptr<httplib::Client> OnlineHttpTransport::TakeClient() {
  if (!idle_.empty()) {
    auto client = std::move(idle_.back());
    idle_.pop_back();
    return client;
  }
  auto client = std::make_shared<httplib::Client>(url_.origin);
  const auto socketTimeout = std::chrono::duration_cast<std::chrono::microseconds>(timeout_ + kSocketGrace);
  client->set_connection_timeout(std::chrono::duration_cast<std::chrono::microseconds>(timeout_));
  client->set_read_timeout(socketTimeout);
  client->set_write_timeout(socketTimeout);
  client->set_keep_alive(true);
  client->set_tcp_nodelay(true);
  return client;
}

OnlineResponse OnlineHttpTransport::Send(const OnlineRequest& request, const std::string& key) {
  InFlight flight;
  {
    std::lock_guard lock(mutex_);
    if (aborted_) return Failure(OnlineError::Kind::Unreachable, "the online store is closing");
    flight.client = TakeClient();
    flight.deadline = std::chrono::steady_clock::now() + timeout_;
    inFlight_.push_back(&flight);
  }
  changed_.notify_all();

  httplib::Request call;
  call.method = request.method;
  call.path = Target(url_, request);
  call.headers.emplace("Accept", "application/json");
  if (request.method != "GET") call.headers.emplace("Content-Type", "application/json");
  if (request.withKey) call.headers.emplace("X-MoxQuest-Key", key);
  call.body = request.body;
  std::string body;
  bool tooLarge = false;
  call.content_receiver = [&](const char* data, size_t size, uint64_t, uint64_t) {
    if (body.size() + size > kMaxOnlineAnswerBytes) {
      tooLarge = true;
      return false;
    }
    body.append(data, size);
    return true;
  };
  httplib::Response answer;
  httplib::Error error = httplib::Error::Success;
  const bool answered = flight.client->send(call, answer, error);

  bool timedOut = false, aborted = false;
  {
    std::lock_guard lock(mutex_);
    inFlight_.remove(&flight);
    timedOut = flight.timedOut;
    aborted = aborted_;
    // A client that the watchdog stopped may still be hit by that stop: it is never reused.
    if (answered && !timedOut && !aborted && idle_.size() < kMaxIdleClients) idle_.push_back(flight.client);
  }
  if (answered) {
    OnlineResponse response;
    response.status = answer.status;
    response.body = std::move(body);
    return response;
  }
  const std::string where = " (" + Describe() + ")";
  if (tooLarge)
    return Failure(OnlineError::Kind::BadAnswer,
                   "the answer is larger than " + std::to_string(kMaxOnlineAnswerBytes) + " bytes" + where);
  if (aborted) return Failure(OnlineError::Kind::Unreachable, "the online store is closing");
  if (timedOut)
    return Failure(OnlineError::Kind::TimedOut,
                   "no answer within " + std::to_string(timeout_.count()) + " ms" + where);
  return Failure(OnlineError::Kind::Unreachable, httplib::to_string(error) + where);
}

void OnlineHttpTransport::Abort() {
  std::vector<std::shared_ptr<httplib::Client>> stopping;
  {
    std::lock_guard lock(mutex_);
    aborted_ = true;
    for (InFlight* flight : inFlight_) stopping.push_back(flight->client);
    idle_.clear();
  }
  for (auto& client : stopping) client->stop();
}

void OnlineHttpTransport::Watch() {
  std::unique_lock lock(mutex_);
  while (!closing_) {
    InFlight* next = nullptr;
    for (InFlight* flight : inFlight_)
      if (!flight->timedOut && (next == nullptr || flight->deadline < next->deadline)) next = flight;
    if (next == nullptr) {
      changed_.wait(lock);
    } else if (std::chrono::steady_clock::now() >= next->deadline) {
      next->timedOut = true;
      // Stopping may wait for a connection attempt in progress: not while holding the lock.
      const auto client = next->client;
      lock.unlock();
      client->stop();
      lock.lock();
    } else {
      changed_.wait_until(lock, next->deadline);
    }
  }
}

}  // namespace mox
