#pragma once
// The record store's own storage and REST handling inside the game, on a SQLite file in the player's
// folder: with no server configured, every online screen works for the one player of this
// installation, with the same rules a server applies. The file is opened at the first request (and
// again at the next one if that failed). Thread-safe.
#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>

#include "platform/online/online_transport.h"
#include "server/store/record_class.h"

namespace mox::store {
class Api;
class RecordStore;
}  // namespace mox::store

namespace mox {

class OnlineLocalTransport : public OnlineTransport {
 public:
  static constexpr const char* kFileName = "online_records.sqlite";

  // CLASSES: the record classes kept; CONNECTIONS: database connections, i.e. requests served at once.
  OnlineLocalTransport(store::ClassTable classes, std::filesystem::path file, size_t connections);
  ~OnlineLocalTransport() override;
  OnlineLocalTransport(const OnlineLocalTransport&) = delete;
  OnlineLocalTransport& operator=(const OnlineLocalTransport&) = delete;

  OnlineResponse Send(const OnlineRequest& request, const std::string& key) override;
  // Requests already inside the database finish (they take milliseconds); later ones fail.
  void Abort() override;
  std::string Describe() const override;

 private:
  // The open store's handler, or nullptr with PROBLEM set.
  store::Api* Open(std::string& problem);

  const store::ClassTable classes_;
  const std::filesystem::path file_;
  const size_t connections_;
  std::atomic<bool> aborted_{false};
  std::mutex openMutex_;
  std::unique_ptr<store::RecordStore> store_;
  std::unique_ptr<store::Api> api_;
};

}  // namespace mox
