#pragma once
// Requests to a moxquest-store over HTTP or HTTPS (certificates checked against the system's trust store
// and the host name), with keep-alive connections reused between requests. Every request has the timeout
// as its deadline from the moment it is sent: a server that cannot be reached, stops answering or answers
// too slowly ends the request with an error by then (looking up a host name by DNS may take longer; an
// address is never looked up). Thread-safe.
#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/online/online_store_url.h"
#include "platform/online/online_transport.h"

namespace mox {

class OnlineHttpTransport : public OnlineTransport {
 public:
  OnlineHttpTransport(OnlineStoreUrl url, std::chrono::milliseconds timeout);
  ~OnlineHttpTransport() override;
  OnlineHttpTransport(const OnlineHttpTransport&) = delete;
  OnlineHttpTransport& operator=(const OnlineHttpTransport&) = delete;

  OnlineResponse Send(const OnlineRequest& request, const std::string& key) override;
  void Abort() override;
  std::string Describe() const override;

  class Connection;
  struct Tls;

 private:
  const OnlineStoreUrl url_;
  const std::chrono::milliseconds timeout_;
  // Readable once Abort was called: every wait of every request watches it.
  int abortFd_ = -1;
  std::unique_ptr<Tls> tls_;  // for https only
  std::mutex mutex_;
  std::vector<std::unique_ptr<Connection>> idle_;
  bool aborted_ = false;
};

}  // namespace mox
