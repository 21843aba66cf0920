#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "server/store/api.h"

namespace mox::store {

class ListeningServer;

struct HttpOptions {
  std::string host = "127.0.0.1";
  int port = 8080;  // 0 picks a free port
  // Connections served at once. Each keeps one thread for its keep-alive life, waiting on its
  // socket; only the store's connections (one per core) limit how many requests run at a time.
  std::size_t connection_threads = 256;
  std::size_t max_body_bytes = 64 * 1024;
  // Behind a proxy, rate limits apply to the last address the proxy adds to X-Forwarded-For.
  bool trust_forwarded_for = false;
};

// Serves an Api over HTTP/1.1 with keep-alive and TCP_NODELAY (without it each reply would wait on
// the peer's delayed acknowledgement).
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

 private:
  Api& api_;
  HttpOptions options_;
  std::unique_ptr<ListeningServer> server_;
};

}  // namespace mox::store
