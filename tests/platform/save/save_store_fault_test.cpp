// The save store under the faults a player's disk has: full, failing reads, failing writes, a lock held by
// another process, a read-only folder; at start-up (through the game's own command line, in this process)
// and in the middle of a run.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>

#include "game/game_behaviours.h"
#include "harness/faulty_disk.h"
#include "harness/permission_checks.h"
#include "harness/test_game.h"
#include "platform/app/app.h"
#include "platform/engine/engine.h"
#include "platform/save/save_store.h"

namespace mox {
namespace {

namespace fs = std::filesystem;
using testing::FaultyDisk;
using testing::TempDir;
using Fault = FaultyDisk::Fault;

struct Outcome {
  int code = -1;
  std::string out;
  std::string err;
};

// `moxquest ARGS`, run here with its output kept.
Outcome Moxquest(std::vector<std::string> args) {
  args.insert(args.begin(), "moxquest");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::ostringstream out, err;
  std::streambuf* oldOut = std::cout.rdbuf(out.rdbuf());
  std::streambuf* oldErr = std::cerr.rdbuf(err.rdbuf());
  const int code = RunApp(static_cast<int>(args.size()), argv.data(), RegisterGameBehaviours);
  std::cout.rdbuf(oldOut);
  std::cerr.rdbuf(oldErr);
  return {code, out.str(), err.str()};
}

// What the player had before the fault: the values the game's readers would otherwise replace with their
// defaults ("Gyro" 1, "LEVELACT" "LEVEL1-Act1", "SCENE" "L11").
constexpr const char* kProgress = R"({
  "Gyro": {"type": "float", "value": 0.25},
  "LEVELACT": {"type": "string", "value": "LEVEL3-Act2"},
  "SCENE": {"type": "string", "value": "L23"},
  "NAME": {"type": "string", "value": "Kiri"},
  "LEVEL": {"type": "int", "value": 2}
})";

void ExpectProgress(const fs::path& dir, const std::string& name = "Kiri") {
  Log log;
  log.SetStderr(false);
  SaveStore store(dir, log);
  EXPECT_EQ(store.GetFloat("Gyro", -1), 0.25f);
  EXPECT_EQ(store.GetString("LEVELACT", ""), "LEVEL3-Act2");
  EXPECT_EQ(store.GetString("NAME", ""), name);
  EXPECT_EQ(store.GetInt("LEVEL", -1), 2);
}

enum class Expect { kFails, kWorks, kEither };

struct Condition {
  const char* name;
  // Brings the fault about; it lasts until the returned handle is released.
  std::function<std::shared_ptr<void>(const fs::path& dir, FaultyDisk& disk)> impose;
  Expect startupWrites;  // `save set`, `save import`
  Expect startupReads;   // `save dump`
  Expect midRunWrites;   // Save() of a running game
};

void PrintTo(const Condition& c, std::ostream* os) {
  *os << c.name;
}

std::shared_ptr<void> DiskFault(FaultyDisk& disk, Fault fault) {
  disk.Set(fault);
  return std::shared_ptr<void>(nullptr, [&disk](void*) { disk.Set(Fault::kNone); });
}

// Another process in the middle of a long write: SQLite's lock on the file.
std::shared_ptr<void> HeldLock(const fs::path& dir) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open((dir / "save.sqlite").c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  return std::shared_ptr<void>(db, [](void* held) {
    sqlite3_exec(static_cast<sqlite3*>(held), "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(static_cast<sqlite3*>(held));
  });
}

std::shared_ptr<void> ReadOnlyFolder(const fs::path& dir) {
  auto enforced = std::make_shared<testing::PermissionChecksEnforced>();
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
  return std::shared_ptr<void>(new int(0), [enforced, dir](int* unused) mutable {
    delete unused;
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace);
    enforced.reset();
  });
}

class SaveStoreFaultTest : public ::testing::TestWithParam<Condition> {
 protected:
  void SetUp() override {
    dir_ = temp_.path() / "player";
    const fs::path seed = temp_.path() / "progress.json";
    std::ofstream(seed) << kProgress;
    ASSERT_EQ(Moxquest({"save", "import", seed.string(), "--data-dir", dir_.string()}).code, 0);
    std::ofstream(temp_.path() / "other.json") << R"({"NAME": {"type": "string", "value": "Mira"}})";
  }

  TempDir temp_;
  fs::path dir_;
  FaultyDisk disk_{"save.sqlite"};
};

void ExpectOutcome(Expect expect, int code, const std::string& what) {
  if (expect == Expect::kFails) {
    EXPECT_NE(code, 0) << what << " reported success";
  }
  if (expect == Expect::kWorks) {
    EXPECT_EQ(code, 0) << what;
  }
}

TEST_P(SaveStoreFaultTest, AtStartUpNoValueIsReplacedAndEveryFailureIsInTheExitCode) {
  const Condition& c = GetParam();
  const std::string data = dir_.string();
  {
    const auto fault = c.impose(dir_, disk_);
    const Outcome set = Moxquest({"save", "set", "NAME", "Mira", "--string", "--data-dir", data});
    ExpectOutcome(c.startupWrites, set.code, "save set");
    if (set.code != 0) {
      EXPECT_NE(set.err.find("error: save set"), std::string::npos) << set.err;
    }
    const Outcome import =
        Moxquest({"save", "import", (temp_.path() / "other.json").string(), "--data-dir", data});
    ExpectOutcome(c.startupWrites, import.code, "save import");
    EXPECT_EQ(import.out.find("imported"), std::string::npos) << "no count of keys that were not stored";
    const Outcome dump = Moxquest({"save", "dump", "--data-dir", data});
    ExpectOutcome(c.startupReads, dump.code, "save dump");
    if (dump.code == 0) {
      EXPECT_NE(dump.out.find("LEVEL3-Act2"), std::string::npos) << dump.out;
    } else {
      EXPECT_TRUE(dump.out.empty()) << "a backup of defaults would replace the player's progress: "
                                    << dump.out;
    }
    // The game starts, reads what it can and writes its defaults the whole time.
    const Outcome game = Moxquest({"--headless", "--frames", "90", "--data-dir", data});
    EXPECT_EQ(game.code, 0) << game.err;
    if (c.startupReads == Expect::kFails) {
      EXPECT_NE(game.err.find("running on default values"), std::string::npos) << game.err;
    }
  }
  if (std::string(c.name) != "HeldLock" && std::string(c.name) != "ReadOnlyFolder") {
    EXPECT_GT(disk_.Injected(), 0);
  }
  ExpectProgress(dir_);
  // Once the disk works the game picks up where the player left it.
  EXPECT_EQ(Moxquest({"--headless", "--frames", "30", "--data-dir", data}).code, 0);
  ExpectProgress(dir_);
}

TEST_P(SaveStoreFaultTest, MidRunFailuresAreReportedAndRecoveryKeepsTheNewestValue) {
  const Condition& c = GetParam();
  {
    testing::TestGame game({}, dir_);
    ASSERT_TRUE(game.LoadScene(game.engine().Project().firstScene));
    game.RunFrames(30);
    SaveStore& store = game.store();
    EXPECT_EQ(store.GetFloat("Gyro", -1), 0.25f);
    {
      const auto fault = c.impose(dir_, disk_);
      store.SetString("NAME", "Mira");
      game.RunFrames(30);
      const bool saved = store.Save();
      if (c.midRunWrites == Expect::kFails) {
        EXPECT_FALSE(saved) << "a write that did not happen reported durable";
      }
      if (c.midRunWrites == Expect::kWorks) {
        EXPECT_TRUE(saved);
      }
      store.SetString("NAME", "Mira2");
    }
    EXPECT_TRUE(store.Save()) << "the disk works again";
    store.SetString("NAME", "Mira3");
    game.RunFrames(30);
    game.engine().Quit();
  }
  ExpectProgress(dir_, "Mira3");
}

INSTANTIATE_TEST_SUITE_P(
    SaveStoreFaults, SaveStoreFaultTest,
    ::testing::Values(
        Condition{"DiskFull", [](const fs::path&, FaultyDisk& disk) { return DiskFault(disk, Fault::kFull); },
                  Expect::kFails, Expect::kWorks, Expect::kFails},
        Condition{"ReadErrors",
                  [](const fs::path&, FaultyDisk& disk) { return DiskFault(disk, Fault::kReadError); },
                  Expect::kFails, Expect::kFails, Expect::kEither},
        Condition{"WriteErrors",
                  [](const fs::path&, FaultyDisk& disk) { return DiskFault(disk, Fault::kWriteError); },
                  Expect::kFails, Expect::kWorks, Expect::kFails},
        Condition{"HeldLock", [](const fs::path& dir, FaultyDisk&) { return HeldLock(dir); }, Expect::kFails,
                  Expect::kWorks, Expect::kFails},
        // Files a running game has open stay writable in a folder made read-only under it.
        Condition{"ReadOnlyFolder", [](const fs::path& dir, FaultyDisk&) { return ReadOnlyFolder(dir); },
                  Expect::kFails, Expect::kWorks, Expect::kEither}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mox
