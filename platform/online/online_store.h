#pragma once
// The online record store as the game uses it: finds and saves of records of the online classes,
// answered later through callbacks. Reached with engine.System<OnlineStore>().
//
// Requests run on worker threads and never hold up a frame; each callback runs once, on the main thread,
// at the start of a later frame (through Engine::Post). With a server configured (`--store-url`, or the
// settings file, see online_settings.h) requests go to that moxquest-store over HTTP; otherwise to the
// same storage code inside the game, on a SQLite file in the player's folder. Writes carry the
// installation's secret key (online_key.h), made at the first save. Failures are logged and given to the
// callback; nothing is retried. Find and Save are called on the main thread.
//
// The record classes are the game's: OnlineStore::kClassesFile in the game's data folder names each
// class and its fields (server/store/record_class.h), and the local records and every answer follow it.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/engine_system.h"
#include "platform/online/online_error.h"
#include "platform/online/online_query.h"
#include "platform/online/online_record.h"
#include "platform/online/online_settings.h"
#include "platform/online/online_transport.h"
#include "server/store/record_class.h"

namespace mox {

class Engine;

class OnlineStore : public EngineSystem {
 public:
  // On success ERROR is empty and RECORDS holds the matches in the query's order (possibly none); on
  // failure ERROR is set and RECORDS is empty.
  using FindCallback =
      std::function<void(std::vector<OnlineRecord> records, std::optional<OnlineError> error)>;
  // On success SAVED is the record as stored now (a new record has its objectId, so that saving SAVED
  // again updates it); on failure ERROR is set.
  using SaveCallback =
      std::function<void(std::optional<OnlineRecord> saved, std::optional<OnlineError> error)>;

  static constexpr const char* kClassesFile = "online_classes.json";

  // Requests that run at once; more wait their turn.
  static constexpr size_t kWorkers = 4;

  // ENGINE must outlive the store. Reads the record classes from the game's data folder (a missing or
  // broken file is logged, and every request then fails); nothing else is opened and no thread
  // started before the first request.
  OnlineStore(Engine& engine, OnlineSettings settings);
  // Ends requests in progress; callbacks still due are dropped.
  ~OnlineStore() override;
  OnlineStore(const OnlineStore&) = delete;
  OnlineStore& operator=(const OnlineStore&) = delete;

  // Finds with QUERY as it is now.
  void Find(const OnlineQuery& query, FindCallback callback);
  // Creates RECORD, or updates the stored record it was read from with the fields set since. CALLBACK
  // may be empty: callers of the game do not wait for saves.
  void Save(const OnlineRecord& record, SaveCallback callback = {});

  const OnlineSettings& Settings() const { return settings_; }
  bool UsesServer() const { return !settings_.storeUrl.empty(); }

 private:
  void Enqueue(std::function<void()> job);
  void Work();
  // The installation key, made on first use; nullopt (logged) when it cannot be read or made.
  std::optional<std::string> Key();
  // Runs FN on the main thread unless the store has been destroyed by then.
  void Deliver(std::function<void()> fn);

  Engine& engine_;
  const OnlineSettings settings_;
  std::optional<store::ClassTable> classes_;
  std::unique_ptr<OnlineTransport> transport_;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> workers_;
  bool stopping_ = false;

  std::mutex keyMutex_;
  std::optional<std::string> key_;

  // Cleared on the main thread when the store goes; callbacks posted before check it there.
  std::shared_ptr<std::atomic<bool>> alive_ = std::make_shared<std::atomic<bool>>(true);
};

// Adds the OnlineStore to a new engine, with the settings of the player's folder and the engine's
// store URL (from `--store-url`), and logs where the records live.
void InstallOnlineStore(Engine& engine);

}  // namespace mox
