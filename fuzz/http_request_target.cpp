// The record server's HTTP layer is built with the server program only (it needs Boost and PostgreSQL's
// client); its target lives apart so that the other targets build without it.
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "fuzz/target_support.h"
#include "fuzz/targets.h"
#include "server/http_server.h"
#include "server/store/api.h"
#include "server/store/record_store.h"

namespace mox::fuzz {

namespace {

namespace fs = std::filesystem;

// The record server's whole HTTP layer on a loopback port, serving a store in a folder of its own.
class HttpWorld {
 public:
  HttpWorld() : dir_(WorkFolder("http")) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    store_ = store::RecordStore::open(Classes(), store::sqlite_database((dir_ / "store.sqlite").string()),
                                      store::StoreOptions{.connections = 1});
    api_ = std::make_unique<store::Api>(
        *store_, store::ApiOptions{.requests_per_second = 0, .counter_changes_per_minute = 0});
    server_ = std::make_unique<store::HttpServer>(*api_, store::HttpOptions{.port = 0, .threads = 4});
    port_ = server_->bind();
    if (port_ <= 0) std::abort();
    serving_ = std::thread([this] { server_->run(); });
  }
  ~HttpWorld() {
    server_->stop();
    serving_.join();
    server_.reset();
    api_.reset();
    store_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Sends BYTES on a new connection, closes its sending side and returns all that comes back.
  std::string Exchange(std::string_view bytes) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) std::abort();
    // The connection that closes first waits a minute on its port: thousands of requests a second would
    // use up the ports of one address, so they come from all of 127.0.0.0/8 in turn.
    const int late = 1;
    setsockopt(fd, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &late, sizeof late);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    from.sin_addr.s_addr = htonl(INADDR_LOOPBACK + 1 + static_cast<uint32_t>(++connections_ % 0xfffffd));
    bind(fd, reinterpret_cast<const sockaddr*>(&from), sizeof from);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port_));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
      // Interrupted by libFuzzer's timer, the connection goes on being made.
      int error = errno;
      if (error == EINTR) {
        pollfd poller{fd, POLLOUT, 0};
        while (poll(&poller, 1, 8000) < 0 && errno == EINTR) {
        }
        socklen_t length = sizeof error;
        getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length);
      }
      if (error != 0) {
        std::fprintf(stderr, "connect to the record server: %s\n", std::strerror(error));
        std::abort();
      }
    }
    for (size_t sent = 0; sent < bytes.size();) {
      const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;  // the server may close early on a request it refuses
      sent += static_cast<size_t>(n);
    }
    shutdown(fd, SHUT_WR);
    std::string answer;
    // The server's own socket timeout is 5 s; an answer later than that is a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    for (;;) {
      pollfd poller{fd, POLLIN, 0};
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) std::abort();
      const int ready = poll(&poller, 1, static_cast<int>(left.count()));
      if (ready < 0 && errno == EINTR) continue;  // libFuzzer's own timer
      if (ready < 0) std::abort();
      if (ready == 0) continue;
      char buffer[4096];
      const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      answer.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    return answer;
  }

 private:
  fs::path dir_;
  std::unique_ptr<store::RecordStore> store_;
  std::unique_ptr<store::Api> api_;
  std::unique_ptr<store::HttpServer> server_;
  int port_ = 0;
  uint32_t connections_ = 0;
  std::thread serving_;
};

HttpWorld& Http() {
  static HttpWorld world;
  return world;
}

}  // namespace

void HttpRequest(const uint8_t* data, size_t size) {
  const std::string answer = Http().Exchange(std::string_view(reinterpret_cast<const char*>(data), size));
  // Whatever was sent, anything that comes back is an HTTP response with a status, in the version the
  // request asked for (1.0 or 1.1).
  if (answer.empty()) return;
  if (!(answer.starts_with("HTTP/1.1 ") || answer.starts_with("HTTP/1.0 ")) || answer.size() < 12)
    std::abort();
  const int status = std::atoi(answer.c_str() + 9);
  if (status < 100 || status > 599) std::abort();
}

}  // namespace mox::fuzz
