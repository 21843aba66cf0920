#pragma once
// The online store's tests run the same cases on each place records can live: inside the game (a
// SQLite file in the player's folder) and a real moxquest-store on loopback. A store under test runs
// on the engine of a headless test game; helpers run frames, with real time passing, until callbacks
// have come back.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "harness/test_game.h"
#include "platform/online/online_store.h"

namespace mox::testing {

// Where the records of one test live.
class OnlineBackend {
 public:
  virtual ~OnlineBackend() = default;
  // The server's URL, or empty for the records inside the game.
  virtual std::string StoreUrl() const = 0;
};

struct OnlineBackendKind {
  std::string name;
  std::function<std::unique_ptr<OnlineBackend>()> make;
};

// The records inside the game.
OnlineBackendKind InGameRecords();

class OnlineStoreTest : public ::testing::TestWithParam<OnlineBackendKind> {
 protected:
  void SetUp() override;

  // A store of another installation (its own folder, so its own key) on the same server; on the
  // records inside the game it has records of its own.
  std::unique_ptr<OnlineStore> OtherInstallation(const TempDir& folder);
  OnlineSettings Settings(const std::filesystem::path& folder,
                          std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

  // Runs frames until DONE holds; false when LIMIT of real time passes first.
  bool RunUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(30));

  struct Found {
    std::vector<OnlineRecord> records;
    std::optional<OnlineError> error;
  };
  Found Find(const OnlineQuery& query, OnlineStore* store = nullptr);
  struct Saved {
    std::optional<OnlineRecord> record;
    std::optional<OnlineError> error;
  };
  Saved Save(const OnlineRecord& record, OnlineStore* store = nullptr);
  // Saves and expects success; the record as stored.
  OnlineRecord Stored(const OnlineRecord& record, OnlineStore* store = nullptr);
  // A complete course as an upload makes it.
  static OnlineRecord Course(const std::string& cid, int star, int play = 0);

  TestGame game_;
  std::unique_ptr<OnlineBackend> backend_;
  std::unique_ptr<OnlineStore> store_;
};

std::string BackendName(const ::testing::TestParamInfo<OnlineBackendKind>& info);
void PrintTo(const OnlineBackendKind& kind, std::ostream* out);

}  // namespace mox::testing
