#include "platform/online/online_http_transport.h"

#include <fcntl.h>
#include <gnutls/gnutls.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>
#include <cctype>
#include <cerrno>
#include <cstring>

namespace mox {

namespace {

using Clock = std::chrono::steady_clock;
namespace http = boost::beast::http;

// Connections kept open for later requests; the game rarely has more than three requests at once.
constexpr size_t kMaxIdleConnections = 4;
// An answer's status line and headers; the store sends a few hundred bytes of them.
constexpr uint32_t kMaxHeaderBytes = 64 * 1024;
constexpr size_t kReadChunk = 64 * 1024;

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

// Why a request ended without an answer.
struct Stop {
  OnlineError::Kind kind;
  std::string message;
};

enum class Wait { Ready, TimedOut, Aborted };

}  // namespace

struct OnlineHttpTransport::Tls {
  gnutls_certificate_credentials_t credentials = nullptr;
  Tls() {
    if (gnutls_certificate_allocate_credentials(&credentials) == GNUTLS_E_SUCCESS)
      gnutls_certificate_set_x509_system_trust(credentials);
  }
  ~Tls() { gnutls_certificate_free_credentials(credentials); }
};

// One open connection to the server: a non-blocking socket, with TLS over it for https. Every wait
// ends at the request's deadline or when the transport is aborted. Used by one request at a time.
class OnlineHttpTransport::Connection {
 public:
  Connection(int fd, int abortFd) : fd_(fd), abortFd_(abortFd) {}
  ~Connection() {
    if (session_ != nullptr) gnutls_deinit(session_);
    close(fd_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Throws Stop.
  static std::unique_ptr<Connection> Open(const OnlineStoreUrl& url, Tls* tls, int abortFd,
                                          Clock::time_point deadline) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string port = std::to_string(url.port);
    if (const int code = getaddrinfo(url.host.c_str(), port.c_str(), &hints, &found); code != 0)
      throw Stop{OnlineError::Kind::Unreachable, std::string("cannot find the host: ") + gai_strerror(code)};
    std::string problem = "no address";
    std::unique_ptr<Connection> connection;
    for (addrinfo* at = found; at != nullptr && !connection; at = at->ai_next) {
      const int fd = socket(at->ai_family, at->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, at->ai_protocol);
      if (fd < 0) continue;
      auto candidate = std::make_unique<Connection>(fd, abortFd);
      if (connect(fd, at->ai_addr, at->ai_addrlen) != 0 && errno != EINPROGRESS) {
        problem = std::strerror(errno);
        continue;
      }
      candidate->Await(POLLOUT, deadline);
      int error = 0;
      socklen_t length = sizeof error;
      getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length);
      if (error != 0) {
        problem = std::strerror(error);
        continue;
      }
      connection = std::move(candidate);
    }
    freeaddrinfo(found);
    if (!connection) throw Stop{OnlineError::Kind::Unreachable, "cannot connect: " + problem};
    const int on = 1;
    setsockopt(connection->fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    if (tls != nullptr) connection->StartTls(url.host, *tls, deadline);
    return connection;
  }

  void WriteAll(std::string_view data, Clock::time_point deadline) {
    while (!data.empty()) {
      const ssize_t n = session_ != nullptr ? gnutls_record_send(session_, data.data(), data.size())
                                            : send(fd_, data.data(), data.size(), MSG_NOSIGNAL);
      if (n > 0) {
        data.remove_prefix(size_t(n));
      } else if (Again(n)) {
        Await(POLLOUT, deadline);
      } else {
        throw Stop{OnlineError::Kind::Unreachable, "the connection broke while sending"};
      }
    }
  }

  // Some bytes, or 0 at the end of the stream.
  size_t ReadSome(char* buffer, size_t size, Clock::time_point deadline) {
    for (;;) {
      const ssize_t n =
          session_ != nullptr ? gnutls_record_recv(session_, buffer, size) : recv(fd_, buffer, size, 0);
      if (n >= 0) return size_t(n);
      if (session_ != nullptr && n == GNUTLS_E_PREMATURE_TERMINATION) return 0;
      if (!Again(n)) throw Stop{OnlineError::Kind::Unreachable, "the connection broke while receiving"};
      Await(POLLIN, deadline);
    }
  }

  // True when the server has closed (or written to) a connection that sat idle: it cannot be reused.
  bool Stale() const {
    pollfd entry{fd_, POLLIN, 0};
    return poll(&entry, 1, 0) != 0;
  }

 private:
  bool Again(ssize_t n) const {
    if (session_ != nullptr) return n == GNUTLS_E_AGAIN || n == GNUTLS_E_INTERRUPTED;
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
  }

  // Waits until the socket is ready for EVENTS; throws Stop at the deadline or on abort.
  void Await(short events, Clock::time_point deadline) {
    if (session_ != nullptr && events == POLLIN && gnutls_record_check_pending(session_) > 0) return;
    for (;;) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      if (left.count() <= 0) throw Stop{OnlineError::Kind::TimedOut, ""};
      pollfd entries[2] = {{fd_, events, 0}, {abortFd_, POLLIN, 0}};
      const int ready = poll(entries, 2, int(std::min<int64_t>(left.count() + 1, 60000)));
      if (ready < 0 && errno != EINTR) throw Stop{OnlineError::Kind::Unreachable, std::strerror(errno)};
      if (entries[1].revents != 0) throw Stop{OnlineError::Kind::Unreachable, "the online store is closing"};
      if (ready > 0 && entries[0].revents != 0) return;
    }
  }

  void StartTls(const std::string& host, Tls& tls, Clock::time_point deadline) {
    if (tls.credentials == nullptr ||
        gnutls_init(&session_, GNUTLS_CLIENT | GNUTLS_NONBLOCK) != GNUTLS_E_SUCCESS)
      throw Stop{OnlineError::Kind::Unreachable, "TLS is not available"};
    gnutls_set_default_priority(session_);
    gnutls_credentials_set(session_, GNUTLS_CRD_CERTIFICATE, tls.credentials);
    gnutls_server_name_set(session_, GNUTLS_NAME_DNS, host.data(), host.size());
    gnutls_session_set_verify_cert(session_, host.c_str(), 0);
    gnutls_transport_set_int(session_, fd_);
    for (;;) {
      const int code = gnutls_handshake(session_);
      if (code == GNUTLS_E_SUCCESS) return;
      if (gnutls_error_is_fatal(code))
        throw Stop{OnlineError::Kind::Unreachable,
                   std::string("TLS handshake failed: ") + gnutls_strerror(code)};
      Await(gnutls_record_get_direction(session_) == 1 ? POLLOUT : POLLIN, deadline);
    }
  }

  int fd_;
  int abortFd_;
  gnutls_session_t session_ = nullptr;
};

OnlineHttpTransport::OnlineHttpTransport(OnlineStoreUrl url, std::chrono::milliseconds timeout)
    : url_(std::move(url)), timeout_(timeout), abortFd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
  if (url_.secure) tls_ = std::make_unique<Tls>();
}

OnlineHttpTransport::~OnlineHttpTransport() {
  Abort();
  idle_.clear();
  close(abortFd_);
}

std::string OnlineHttpTransport::Describe() const {
  return "the server " + url_.origin + url_.basePath;
}

OnlineResponse OnlineHttpTransport::Send(const OnlineRequest& request, const std::string& key) {
  const auto deadline = Clock::now() + timeout_;
  std::unique_ptr<Connection> connection;
  {
    std::lock_guard lock(mutex_);
    if (aborted_ || abortFd_ < 0)
      return Failure(OnlineError::Kind::Unreachable, "the online store is closing");
    while (!idle_.empty() && !connection) {
      connection = std::move(idle_.back());
      idle_.pop_back();
      if (connection->Stale()) connection.reset();
    }
  }

  std::string head = request.method + " " + Target(url_, request) +
                     " HTTP/1.1\r\nHost: " + url_.origin.substr(url_.origin.find("://") + 3) +
                     "\r\nAccept: application/json\r\nConnection: keep-alive\r\n";
  if (request.method != "GET") head += "Content-Type: application/json\r\n";
  if (request.withKey) head += "X-MoxQuest-Key: " + key + "\r\n";
  head += "Content-Length: " + std::to_string(request.body.size()) + "\r\n\r\n";
  head += request.body;

  const std::string where = " (" + Describe() + ")";
  // A kept connection that the server closed meanwhile fails before any answer: that one request is
  // sent again once, on a new connection.
  for (bool reused = connection != nullptr;; reused = false) try {
      if (!connection) connection = Connection::Open(url_, tls_.get(), abortFd_, deadline);
      connection->WriteAll(head, deadline);
      http::response_parser<http::string_body> parser;
      parser.header_limit(kMaxHeaderBytes);
      parser.body_limit(kMaxOnlineAnswerBytes);
      parser.eager(true);
      std::string pending;
      std::string chunk(kReadChunk, '\0');
      while (!parser.is_done()) {
        const size_t got = connection->ReadSome(chunk.data(), chunk.size(), deadline);
        boost::beast::error_code ec;
        if (got == 0) {
          parser.put_eof(ec);
          if (ec || !parser.is_done())
            throw Stop{OnlineError::Kind::Unreachable, "the server closed the connection"};
          break;
        }
        pending.append(chunk.data(), got);
        size_t used = 0;
        while (used < pending.size() && !parser.is_done()) {
          const size_t n = parser.put(boost::asio::buffer(pending.data() + used, pending.size() - used), ec);
          used += n;
          if (ec == http::error::need_more) break;
          if (ec == http::error::body_limit)
            throw Stop{OnlineError::Kind::BadAnswer,
                       "the answer is larger than " + std::to_string(kMaxOnlineAnswerBytes) + " bytes"};
          if (ec) throw Stop{OnlineError::Kind::BadAnswer, "the answer is not HTTP: " + ec.message()};
          if (n == 0) break;
        }
        pending.erase(0, used);
      }
      auto answer = parser.release();
      OnlineResponse response;
      response.status = static_cast<int>(answer.result_int());
      response.body = std::move(answer.body());
      if (answer.keep_alive() && pending.empty()) {
        std::lock_guard lock(mutex_);
        if (!aborted_ && idle_.size() < kMaxIdleConnections) idle_.push_back(std::move(connection));
      }
      return response;
    } catch (const Stop& stop) {
      connection.reset();
      if (reused && stop.kind == OnlineError::Kind::Unreachable &&
          stop.message != "the online store is closing")
        continue;
      if (stop.kind == OnlineError::Kind::TimedOut)
        return Failure(stop.kind, "no answer within " + std::to_string(timeout_.count()) + " ms" + where);
      if (stop.message == "the online store is closing") return Failure(stop.kind, stop.message);
      return Failure(stop.kind, stop.message + where);
    }
}

void OnlineHttpTransport::Abort() {
  std::vector<std::unique_ptr<Connection>> closing;
  {
    std::lock_guard lock(mutex_);
    aborted_ = true;
    closing.swap(idle_);
  }
  const uint64_t one = 1;
  if (abortFd_ >= 0) (void)!write(abortFd_, &one, sizeof one);
}

}  // namespace mox
