#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "server/store/api.h"

namespace mox::store {

struct HttpOptions {
  std::string host = "127.0.0.1";
  int port = 8080;  // 0 picks a free port
  // Threads that serve requests. A connection holds none while it waits for its client, so slow and
  // idle clients cost only a socket; a request holds one while the database answers it.
  std::size_t threads = 0;  // 0: one per core
  // Client connections open at once; more are closed as soon as they are accepted.
  std::size_t max_connections = 10000;
  std::size_t max_body_bytes = 64 * 1024;
  // The request line and headers together, and how many headers there may be.
  std::size_t max_header_bytes = 16 * 1024;
  std::size_t max_headers = 64;
  // From the end of one request (or the connection's start) to the last byte of the next one's
  // headers, and from there to the last byte of its body. A client past either is disconnected.
  std::chrono::milliseconds header_time{10000};
  std::chrono::milliseconds body_time{10000};
  // Behind a proxy, rate limits apply to the last address the proxy adds to X-Forwarded-For.
  bool trust_forwarded_for = false;
};

// Serves an Api over HTTP/1.1 with keep-alive and TCP_NODELAY (without it each reply would wait on
// the peer's delayed acknowledgement). A request over the header or body limit is refused (431 or
// 413) and its connection closed; so is one that breaks HTTP.
class HttpServer {
 public:
  HttpServer(Api& api, HttpOptions options);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Binds the listening socket and returns the port, or -1 when the address cannot be bound.
  int bind();
  // Serves until stop() is called from another thread. Returns false if serving failed.
  bool run();
  void stop();

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace mox::store
