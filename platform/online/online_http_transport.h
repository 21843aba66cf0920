#pragma once
// Requests to a moxquest-store over HTTP or HTTPS, with keep-alive connections reused between requests.
// Every request has the timeout as its deadline from the moment it is sent: a server that cannot be
// reached, stops answering or answers too slowly ends the request with an error by then (a connection
// attempt may take up to the timeout on its own). Thread-safe.
#include <chrono>
#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/online/online_store_url.h"
#include "platform/online/online_transport.h"

namespace httplib {
class Client;
}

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

 private:
  struct InFlight {
    std::shared_ptr<httplib::Client> client;
    std::chrono::steady_clock::time_point deadline;
    bool timedOut = false;
  };

  std::shared_ptr<httplib::Client> TakeClient();
  // Stops requests past their deadline, on a thread of its own.
  void Watch();

  const OnlineStoreUrl url_;
  const std::chrono::milliseconds timeout_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::shared_ptr<httplib::Client>> idle_;
  std::list<InFlight*> inFlight_;
  bool aborted_ = false;
  bool closing_ = false;
  std::thread watchdog_;
};

}  // namespace mox
