#include "platform/save/save_store.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <regex>
#include <sstream>
#include <thread>

#include "harness/permission_checks.h"
#include "harness/save_entries.h"
#include "platform/base/log.h"

namespace mox {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Entries = testing::SaveEntries;
using testing::ExpectSameEntries;

class SaveStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "moxquest-save-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    log_.SetStderr(false);
    log_.StartCapture();
  }

  void TearDown() override {
    // The refusal cases leave write-protected entries behind.
    std::error_code ec;
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ec);
    for (const auto& entry : fs::recursive_directory_iterator(root_, ec))
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root_, ec);
  }

  fs::path Dir() const { return root_ / "data"; }
  fs::path File() const { return Dir() / "save.sqlite"; }

  fs::path root_;
  Log log_;
};

int ErrorCount(const Log& log) {
  const auto lines = log.Captured();
  return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                        [](const std::string& l) { return l.starts_with("error: "); }));
}

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  return content.str();
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

void Write(SaveStore& store, const std::string& key, const SaveStore::Value& value) {
  if (const auto* i = std::get_if<int32_t>(&value)) store.SetInt(key, *i);
  if (const auto* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
  if (const auto* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
}

std::vector<fs::path> AsideFiles(const fs::path& dir) {
  static const std::regex kName(R"(save\.sqlite\.corrupt-\d{8}-\d{6}(-\d+)?)");
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir))
    if (std::regex_match(entry.path().filename().string(), kName)) found.push_back(entry.path());
  return found;
}

// Waits for a forked child and tells whether SIGKILL ended it (and not a crash or an exit of its own).
bool KilledBySigkill(pid_t child) {
  int status = 0;
  if (waitpid(child, &status, 0) != child) return false;
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

TEST_F(SaveStoreTest, ReadsReturnTheWrittenValueOnlyForItsOwnType) {
  SaveStore store(Dir(), log_);
  EXPECT_FALSE(store.Has("SCENE"));
  EXPECT_EQ(store.GetInt("LEVEL", 7), 7);
  EXPECT_EQ(store.GetFloat("Gyro", 1.5f), 1.5f);
  EXPECT_EQ(store.GetString("SCENE", "L11"), "L11");

  store.SetInt("LEVEL", 3);
  store.SetFloat("Gyro", 0.25f);
  store.SetString("SCENE", "L23");
  struct Read {
    const char* key;
    int32_t as_int;
    float as_float;
    std::string as_string;
  };
  const Read reads[] = {
      {"LEVEL", 3, -1.0f, "default"},
      {"Gyro", -1, 0.25f, "default"},
      {"SCENE", -1, -1.0f, "L23"},
  };
  for (const Read& read : reads) {
    SCOPED_TRACE(read.key);
    EXPECT_TRUE(store.Has(read.key));
    EXPECT_EQ(store.GetInt(read.key, -1), read.as_int);
    EXPECT_EQ(store.GetFloat(read.key, -1.0f), read.as_float);
    EXPECT_EQ(store.GetString(read.key, "default"), read.as_string);
  }

  // Writing another type replaces the key's type too.
  store.SetString("LEVEL", "three");
  EXPECT_EQ(store.GetInt("LEVEL", -1), -1);
  EXPECT_EQ(store.GetString("LEVEL", ""), "three");
}

TEST_F(SaveStoreTest, EveryValueSurvivesRestartsBitForBit) {
  Entries first = {
      {"", std::string("empty key")},
      {"Gyro", 0.1f},
      {"LEVEL", std::numeric_limits<int32_t>::min()},
      {"LEVELACT", std::string("！取得できませんでした！")},
      {"MakeData", std::numeric_limits<int32_t>::max()},
      {"NAME", std::string()},
      {"Retyped", int32_t{5}},
      {"course", std::string(100000, 'x')},
      {"denormal", std::numeric_limits<float>::denorm_min()},
      {"huge", std::numeric_limits<float>::max()},
      {"inf", -std::numeric_limits<float>::infinity()},
      {"nan", std::numeric_limits<float>::quiet_NaN()},
      {"negzero", -0.0f},
      {"nul", std::string("a\0b", 3)},
  };
  // Enough keys to span many pages and a long transaction.
  for (int n = 0; n < 3000; ++n) first.emplace_back("RootLevel" + std::to_string(n), int32_t{n});
  std::sort(first.begin(), first.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  {
    SaveStore store(Dir(), log_);
    for (const auto& [key, value] : first) Write(store, key, value);
  }
  Entries second = first;
  {
    SaveStore store(Dir(), log_);
    ExpectSameEntries(store.All(), first);
    // Overwrites, including a change of type, must replace what the file holds.
    for (auto& [key, value] : second) {
      if (key == "Gyro") value = 2.5f;
      if (key == "Retyped") value = std::string("five");
      if (key == "RootLevel7") value = int32_t{-7};
      if (key == "nan") value = 0.0f;
      if (key == "negzero") value = 0.0f;
    }
    for (const auto& [key, value] : second) Write(store, key, value);
  }
  SaveStore store(Dir(), log_);
  ExpectSameEntries(store.All(), second);
  EXPECT_EQ(ErrorCount(log_), 0);
}

TEST_F(SaveStoreTest, SaveIsDurableEvenIfTheProcessDiesRightAfter) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Log log;
    log.SetStderr(false);
    SaveStore store(Dir(), log);
    for (int n = 0; n < 1000; ++n) store.SetInt("Mapped" + std::to_string(n), n);
    store.SetString("SCENE", "L45");
    store.Save();
    raise(SIGKILL);
    _exit(3);
  }
  ASSERT_TRUE(KilledBySigkill(child));
  SaveStore store(Dir(), log_);
  EXPECT_EQ(store.GetString("SCENE", "none"), "L45");
  for (int n = 0; n < 1000; ++n) ASSERT_EQ(store.GetInt("Mapped" + std::to_string(n), -1), n) << n;
}

// A child that runs WRITER with the writing end of a pipe, whose reading end is returned (-1 on failure).
struct Reporter {
  pid_t child = -1;
  int fd = -1;
};
template <class Writer>
Reporter ForkReporter(Writer writer) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(pipe_fds[0]);
    writer(pipe_fds[1]);
  }
  close(pipe_fds[1]);
  return {child, pipe_fds[0]};
}

// The child writes like a game (the continue point and the clock every few milliseconds) and reports each
// finished round on a pipe; the parent kills it mid-stream.
[[noreturn]] void WriteUntilKilled(const fs::path& dir, int report_fd, bool flush_every_round) {
  Log log;
  log.SetStderr(false);
  SaveStore store(dir, log);
  // Only an orphaned child gets this far; the parent kills it within seconds.
  const auto give_up = Clock::now() + 60s;
  for (int32_t round = 1; Clock::now() < give_up; ++round) {
    store.SetInt("tick", round);
    store.SetString("SCENE", "L" + std::to_string(round));
    store.SetFloat("clock", static_cast<float>(round));
    if (flush_every_round) store.Flush();
    if (write(report_fd, &round, sizeof round) != sizeof round) break;
    std::this_thread::sleep_for(1ms);
  }
  _exit(0);
}

struct KillCase {
  const char* name;
  bool flush_every_round;
};

void PrintTo(const KillCase& c, std::ostream* os) {
  *os << c.name;
}

class SaveStoreKillTest : public SaveStoreTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(SaveStoreKillTest, KillDuringWritesLosesAtMostTheLastSecond) {
  const auto [child, report_fd] =
      ForkReporter([&](int fd) { WriteUntilKilled(Dir(), fd, GetParam().flush_every_round); });
  ASSERT_GE(child, 0);

  // Each round is stamped when the parent reads it, never earlier than the child finished it.
  std::vector<std::pair<int32_t, Clock::time_point>> rounds;
  auto read_rounds = [&](std::chrono::milliseconds wait) {
    pollfd poller{report_fd, POLLIN, 0};
    if (poll(&poller, 1, static_cast<int>(wait.count())) <= 0) return false;
    int32_t batch[256];
    const ssize_t got = read(report_fd, batch, sizeof batch);
    if (got <= 0) return false;
    const auto now = Clock::now();
    for (ssize_t i = 0; i < got / static_cast<ssize_t>(sizeof(int32_t)); ++i)
      rounds.emplace_back(batch[i], now);
    return true;
  };
  const auto started = Clock::now();
  while (rounds.empty() && Clock::now() - started < 20s) read_rounds(100ms);
  if (rounds.empty()) kill(child, SIGKILL);
  ASSERT_FALSE(rounds.empty()) << "the child never wrote";
  const auto kill_at = rounds.front().second + 1500ms;
  for (auto now = Clock::now(); now < kill_at; now = Clock::now())
    read_rounds(std::chrono::duration_cast<std::chrono::milliseconds>(kill_at - now) + 1ms);
  kill(child, SIGKILL);
  const auto killed = Clock::now();
  ASSERT_TRUE(KilledBySigkill(child));
  while (read_rounds(0ms)) {
  }
  close(report_fd);

  int32_t due = 0;  // the last round finished a full second before the kill
  for (const auto& [round, seen] : rounds)
    if (seen <= killed - 1s) due = round;
  ASSERT_GE(due, 1);
  const int32_t last = rounds.back().first;

  SaveStore store(Dir(), log_);
  EXPECT_EQ(ErrorCount(log_), 0);
  EXPECT_TRUE(AsideFiles(Dir()).empty());
  const int32_t tick = store.GetInt("tick", -1);
  const std::string scene = store.GetString("SCENE", "none");
  const float clock = store.GetFloat("clock", -1.0f);
  // A round may have been stored before the child got to report it.
  EXPECT_GE(tick, due);
  EXPECT_LE(tick, last + 1);
  ASSERT_TRUE(scene.starts_with("L")) << scene;
  EXPECT_GE(std::stoi(scene.substr(1)), due);
  EXPECT_GE(clock, static_cast<float>(due));
}

INSTANTIATE_TEST_SUITE_P(SaveStoreWrites, SaveStoreKillTest,
                         ::testing::Values(KillCase{"TimerOnly", false}, KillCase{"FlushEveryRound", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// One writing session of the crash test: from FIRST on, each value goes to three keys of each type (a
// long string, so that commits span pages), announced on the pipe before it is set; every third one is
// saved and acknowledged (as its negative) once Save() returned true.
[[noreturn]] void WriteValuesUntilKilled(const fs::path& dir, int report_fd, int32_t first) {
  Log log;
  log.SetStderr(false);
  SaveStore store(dir, log);
  const auto give_up = Clock::now() + 30s;  // only an orphaned child gets this far
  for (int32_t v = first; Clock::now() < give_up; ++v) {
    if (write(report_fd, &v, sizeof v) != sizeof v) break;
    store.SetInt("count", v);
    store.SetFloat("clock", static_cast<float>(v));
    store.SetString("scene", std::to_string(v) + std::string(1500, 'x'));
    if (v % 3 == 0 && store.Save()) {
      const int32_t acked = -v;
      if (write(report_fd, &acked, sizeof acked) != sizeof acked) break;
    }
  }
  _exit(0);
}

TEST_F(SaveStoreTest, ThreeHundredKillsAtRandomMomentsLoseNoSavedWriteAndShowOnlyOldOrNewValues) {
  constexpr int kKills = 300;
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 random(seed);
  // The moment of each kill: anywhere from the store's opening to the middle of its commits.
  std::uniform_int_distribution<int> delay_us(0, 12000);
  int32_t acked = 0;      // the newest value Save() reported durable
  int32_t announced = 0;  // the newest value a child was about to set
  const auto deadline = Clock::now() + 120s;
  int kills = 0;
  for (; kills < kKills && Clock::now() < deadline; ++kills) {
    const auto [child, report_fd] =
        ForkReporter([&](int fd) { WriteValuesUntilKilled(Dir(), fd, announced + 1); });
    ASSERT_GE(child, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
    kill(child, SIGKILL);
    ASSERT_TRUE(KilledBySigkill(child)) << "kill " << kills;
    int32_t message = 0;
    while (read(report_fd, &message, sizeof message) == sizeof message) {
      if (message > 0) announced = message;
      if (message < 0) acked = -message;
    }
    close(report_fd);

    SaveStore store(Dir(), log_);
    ASSERT_TRUE(store.Readable()) << "kill " << kills;
    ASSERT_EQ(ErrorCount(log_), 0) << "kill " << kills << ": " << log_.Captured().back();
    ASSERT_TRUE(AsideFiles(Dir()).empty()) << "kill " << kills;
    const int32_t count = store.GetInt("count", 0);
    const float clock = store.GetFloat("clock", 0);
    const std::string scene = store.GetString("scene", "0");
    // Nothing saved is lost, nothing newer than what was set appears, and each value is one that was set.
    for (const int32_t value : {count, static_cast<int32_t>(clock), std::stoi(scene)}) {
      ASSERT_GE(value, acked) << "kill " << kills << ": a saved write was lost";
      ASSERT_LE(value, announced) << "kill " << kills;
    }
    ASSERT_EQ(clock, static_cast<float>(static_cast<int32_t>(clock))) << "kill " << kills;
    ASSERT_EQ(scene, std::to_string(std::stoi(scene)) + (scene == "0" ? "" : std::string(1500, 'x')))
        << "kill " << kills;
  }
  EXPECT_EQ(kills, kKills) << "the run ran out of time";
  EXPECT_GT(acked, kKills / 3) << "too few saves finished to test their durability";
}

struct CorruptCase {
  const char* name;
  std::function<void(const fs::path& file, Log& log)> damage;
};

void PrintTo(const CorruptCase& c, std::ostream* os) {
  *os << c.name;
}

class SaveStoreCorruptTest : public SaveStoreTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(SaveStoreCorruptTest, UnreadableFileIsMovedAsideAndAFreshStoreStarts) {
  fs::create_directories(Dir());
  GetParam().damage(File(), log_);
  std::vector<std::pair<std::string, std::string>> originals;  // suffix, bytes
  for (const char* suffix : {"", "-wal", "-shm"})
    if (fs::exists(File().string() + suffix)) originals.emplace_back(suffix, Bytes(File().string() + suffix));
  log_.StartCapture();
  {
    SaveStore store(Dir(), log_);
    const auto aside = AsideFiles(Dir());
    ASSERT_EQ(aside.size(), 1u);
    for (const auto& [suffix, bytes] : originals)
      EXPECT_EQ(Bytes(aside[0].string() + suffix), bytes) << suffix;
    ASSERT_EQ(ErrorCount(log_), 1);
    const std::string line = log_.Captured().front();
    EXPECT_NE(line.find(File().string()), std::string::npos) << line;
    EXPECT_NE(line.find(aside[0].string()), std::string::npos) << line;

    EXPECT_FALSE(store.Has("SCENE"));
    store.SetString("SCENE", "L12");
  }
  Log reopened;
  reopened.SetStderr(false);
  reopened.StartCapture();
  SaveStore store(Dir(), reopened);
  EXPECT_EQ(store.GetString("SCENE", "none"), "L12");
  EXPECT_EQ(ErrorCount(reopened), 0);
  EXPECT_EQ(AsideFiles(Dir()).size(), 1u);
}

std::string NotADatabase() {
  std::string text;
  for (int n = 0; n < 200; ++n) text += "this is a note, not a save file\n";
  return text;
}

INSTANTIATE_TEST_SUITE_P(SaveStoreDamage, SaveStoreCorruptTest,
                         ::testing::Values(CorruptCase{"TextFile",
                                                       [](const fs::path& file, Log&) {
                                                         WriteBytes(file, NotADatabase());
                                                       }},
                                           CorruptCase{"TextFileWithWalAndShm",
                                                       [](const fs::path& file, Log&) {
                                                         WriteBytes(file, NotADatabase());
                                                         WriteBytes(file.string() + "-wal", "stale log");
                                                         WriteBytes(file.string() + "-shm", "stale index");
                                                       }},
                                           CorruptCase{"OverwrittenPages",
                                                       [](const fs::path& file, Log& log) {
                                                         {
                                                           SaveStore store(file.parent_path(), log);
                                                           for (int n = 0; n < 2000; ++n)
                                                             store.SetInt("MakeName" + std::to_string(n), n);
                                                         }
                                                         std::string bytes = Bytes(file);
                                                         ASSERT_GT(bytes.size(), 8192u);
                                                         // Page 1 (the header and schema) stays; every page
                                                         // after it is garbage.
                                                         std::fill(bytes.begin() + 4096, bytes.end(), '\x5a');
                                                         WriteBytes(file, bytes);
                                                       }}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
  const char* name;
  bool existing_store;
  std::function<void(const fs::path& dir)> refuse;
  std::function<void(const fs::path& dir)> allow;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
  *os << c.name;
}

class SaveStoreRefusedTest : public SaveStoreTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(SaveStoreRefusedTest, RefusedWritesAreReportedOnceKeptInMemoryAndRetried) {
  const RefusedCase& c = GetParam();
  if (c.existing_store) {
    Log earlier;
    earlier.SetStderr(false);
    SaveStore store(Dir(), earlier);
    store.SetString("NAME", "Kiri");
    store.SetInt("LEVEL", 2);
  }
  testing::PermissionChecksEnforced enforced;
  c.refuse(Dir());
  {
    SaveStore store(Dir(), log_);
    if (c.existing_store) {
      EXPECT_EQ(store.GetString("NAME", "none"), "Kiri");
      EXPECT_EQ(store.GetInt("LEVEL", -1), 2);
    }
    store.SetString("SCENE", "L23");
    store.Save();
    store.SetInt("LEVEL", 3);
    store.Flush();
    store.SetFloat("Gyro", 0.5f);
    store.Save();
    EXPECT_EQ(store.GetString("SCENE", "none"), "L23");
    EXPECT_EQ(store.GetInt("LEVEL", -1), 3);
    EXPECT_EQ(store.GetFloat("Gyro", -1.0f), 0.5f);
    ASSERT_EQ(ErrorCount(log_), 1);
    EXPECT_TRUE(log_.Contains(store.File().string()));

    c.allow(Dir());
    store.Save();
    EXPECT_TRUE(log_.Contains("again"));
    EXPECT_EQ(ErrorCount(log_), 1);
  }
  Log reopened;
  reopened.SetStderr(false);
  reopened.StartCapture();
  SaveStore store(Dir(), reopened);
  EXPECT_EQ(ErrorCount(reopened), 0);
  EXPECT_EQ(store.GetString("SCENE", "none"), "L23");
  EXPECT_EQ(store.GetInt("LEVEL", -1), 3);
  EXPECT_EQ(store.GetFloat("Gyro", -1.0f), 0.5f);
  if (c.existing_store) {
    EXPECT_EQ(store.GetString("NAME", "none"), "Kiri");
  }
}

void SetMode(const fs::path& path, fs::perms mode) {
  fs::permissions(path, mode, fs::perm_options::replace);
}

constexpr fs::perms kReadOnlyDir = fs::perms::owner_read | fs::perms::owner_exec;
constexpr fs::perms kReadOnlyFile = fs::perms::owner_read;

INSTANTIATE_TEST_SUITE_P(
    SaveStoreRefusals, SaveStoreRefusedTest,
    ::testing::Values(RefusedCase{"ReadOnlyFolder", false,
                                  [](const fs::path& dir) {
                                    fs::create_directories(dir);
                                    SetMode(dir, kReadOnlyDir);
                                  },
                                  [](const fs::path& dir) { SetMode(dir, fs::perms::owner_all); }},
                      RefusedCase{"ReadOnlyFolderWithStore", true,
                                  [](const fs::path& dir) { SetMode(dir, kReadOnlyDir); },
                                  [](const fs::path& dir) { SetMode(dir, fs::perms::owner_all); }},
                      RefusedCase{"ReadOnlyStoreFile", true,
                                  [](const fs::path& dir) { SetMode(dir / "save.sqlite", kReadOnlyFile); },
                                  [](const fs::path& dir) {
                                    SetMode(dir / "save.sqlite",
                                            fs::perms::owner_read | fs::perms::owner_write);
                                  }},
                      RefusedCase{"FolderPathTakenByAFile", false,
                                  [](const fs::path& dir) { WriteBytes(dir, "not a folder"); },
                                  [](const fs::path& dir) { fs::remove(dir); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mox

namespace mox {
namespace {

// ---- damaged files ----

Entries Numbered(const std::string& prefix, int count, int32_t offset = 0) {
  Entries entries;
  for (int n = 0; n < count; ++n) entries.emplace_back(prefix + std::to_string(n), int32_t{n + offset});
  return entries;
}

void WriteAll(const fs::path& dir, const Entries& entries) {
  Log log;
  log.SetStderr(false);
  SaveStore store(dir, log);
  for (const auto& [key, value] : entries) Write(store, key, value);
}

// Writes ENTRIES, makes them durable and dies, leaving them in the write-ahead log only.
void WriteAllAndDie(const fs::path& dir, const Entries& entries) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Log log;
    log.SetStderr(false);
    SaveStore store(dir, log);
    for (const auto& [key, value] : entries) Write(store, key, value);
    store.Save();
    raise(SIGKILL);
    _exit(3);
  }
  ASSERT_TRUE(KilledBySigkill(child));
  ASSERT_GT(fs::file_size(dir / "save.sqlite-wal"), 32u);
}

Entries Joined(Entries a, const Entries& b) {
  a.insert(a.end(), b.begin(), b.end());
  std::sort(a.begin(), a.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  return a;
}

struct DamageCase {
  const char* name;
  // Makes the damaged folder and returns what it held before the damage.
  std::function<Entries(const fs::path& dir)> damage;
  const char* error;              // the one error line says this; empty: there is none
  const char* info;               // a line says this; empty: nothing to say
  size_t fewestKept;              // of the entries, at least this many still read
  std::vector<std::string> lost;  // keys that must not read (their value is damaged or never finished)
  std::vector<std::string> kept;  // files whose bytes must stay, aside or in place
};

void PrintTo(const DamageCase& c, std::ostream* os) {
  *os << c.name;
}

class SaveStoreDamagedFileTest : public SaveStoreTest, public ::testing::WithParamInterface<DamageCase> {};

// Whatever the damage: a clear message, never a damaged value shown as good, every byte of the files kept
// (moved aside or in place), and the store works afterwards.
TEST_P(SaveStoreDamagedFileTest, DamageIsReportedAndNothingReadableIsLost) {
  const DamageCase& c = GetParam();
  fs::create_directories(Dir());
  const Entries before = c.damage(Dir());
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& name : c.kept) files.emplace_back(name, Bytes(Dir() / name));
  log_.StartCapture();
  std::vector<std::pair<std::string, SaveStore::Value>> read;
  {
    SaveStore store(Dir(), log_);
    read = store.All();
    store.SetString("AfterDamage", "written");
    EXPECT_TRUE(store.Save());
  }
  const auto lines = log_.Captured();
  std::string shown;
  for (const auto& line : lines) shown += line + "\n";
  if (*c.error) {
    ASSERT_EQ(ErrorCount(log_), 1) << shown;
    EXPECT_NE(shown.find(c.error), std::string::npos) << shown;
  } else {
    EXPECT_EQ(ErrorCount(log_), 0) << shown;
  }
  if (*c.info) {
    EXPECT_NE(shown.find(c.info), std::string::npos) << shown;
  }

  for (const auto& [key, value] : read) {
    const auto original =
        std::find_if(before.begin(), before.end(), [&](const auto& e) { return e.first == key; });
    ASSERT_NE(original, before.end()) << "a key that was never written: " << key;
    EXPECT_TRUE(testing::SameBits(value, original->second)) << "changed value of " << key;
  }
  EXPECT_GE(read.size(), c.fewestKept) << shown;
  for (const auto& key : c.lost)
    EXPECT_TRUE(std::none_of(read.begin(), read.end(), [&](const auto& e) { return e.first == key; })) << key;

  std::vector<std::string> after;
  for (const auto& entry : fs::directory_iterator(Dir())) after.push_back(Bytes(entry.path()));
  for (const auto& [name, bytes] : files)
    EXPECT_NE(std::find(after.begin(), after.end(), bytes), after.end())
        << "the bytes of " << name << " are gone";

  Log reopened;
  reopened.SetStderr(false);
  reopened.StartCapture();
  SaveStore store(Dir(), reopened);
  EXPECT_EQ(ErrorCount(reopened), 0);
  EXPECT_EQ(store.GetString("AfterDamage", "none"), "written");
  EXPECT_EQ(store.All().size(), read.size() + 1);
}

std::string FlippedAt(std::string bytes, const std::string& inside) {
  const size_t at = bytes.find(inside);
  EXPECT_NE(at, std::string::npos) << inside;
  if (at != std::string::npos) bytes[at + inside.size() / 2] ^= 0x20;
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    SaveStoreDamage, SaveStoreDamagedFileTest,
    ::testing::Values(
        DamageCase{
            "CutByAThousandBytes",
            [](const fs::path& dir) {
              Entries all = Joined(Numbered("RootLevel", 3000), {{"LEVELACT", std::string(3000, 'a')}});
              WriteAll(dir, all);
              fs::resize_file(dir / "save.sqlite", fs::file_size(dir / "save.sqlite") - 1000);
              return all;
            },
            "it was cut",
            "",
            2500,
            {},
            {"save.sqlite"}},
        DamageCase{"OneFlippedByteInAString",
                   [](const fs::path& dir) {
                     Entries all = Joined(Numbered("MakeName", 200),
                                          {{"LEVELACT", std::string("LEVEL3-Act2 of the north")}});
                     WriteAll(dir, all);
                     WriteBytes(dir / "save.sqlite",
                                FlippedAt(Bytes(dir / "save.sqlite"), "LEVEL3-Act2 of the north"));
                     return all;
                   },
                   "damaged and left out: \"LEVELACT\"",
                   "",
                   200,
                   {"LEVELACT"},
                   {"save.sqlite"}},
        DamageCase{"OneGarbagePage",
                   [](const fs::path& dir) {
                     const Entries all = Numbered("MakeData", 2000);
                     WriteAll(dir, all);
                     std::string bytes = Bytes(dir / "save.sqlite");
                     std::fill(bytes.begin() + 5 * 4096, bytes.begin() + 6 * 4096, '\x5a');
                     WriteBytes(dir / "save.sqlite", bytes);
                     return all;
                   },
                   "that could still be read",
                   "",
                   1700,
                   {},
                   {"save.sqlite"}},
        DamageCase{"ALogWithAGarbageHeader",
                   [](const fs::path& dir) {
                     const Entries old = Numbered("Old", 10);
                     WriteAll(dir, old);
                     WriteAllAndDie(dir, Numbered("New", 10));
                     std::string wal = Bytes(dir / "save.sqlite-wal");
                     std::fill(wal.begin(), wal.begin() + 32, '\x13');
                     WriteBytes(dir / "save.sqlite-wal", wal);
                     return Joined(old, Numbered("New", 10));
                   },
                   "its header is not a write-ahead log's",
                   "",
                   10,
                   {"New0"},
                   {"save.sqlite-wal"}},
        DamageCase{"ALogCutInItsLastCommit",
                   [](const fs::path& dir) {
                     const Entries old = Numbered("Old", 10);
                     WriteAll(dir, old);
                     WriteAllAndDie(dir, Numbered("New", 10));
                     fs::resize_file(dir / "save.sqlite-wal", fs::file_size(dir / "save.sqlite-wal") - 100);
                     return Joined(old, Numbered("New", 10));
                   },
                   "",
                   "ends in a commit that never finished",
                   10,
                   {"New0"},
                   {}},
        DamageCase{"ALogOfAnotherSaveFileBesideACopiedInFile",
                   [](const fs::path& dir) {
                     const fs::path other = dir.parent_path() / "other";
                     const Entries copied = Numbered("Copied", 500);
                     WriteAll(other, copied);
                     WriteAllAndDie(dir, Numbered("Killed", 24));
                     fs::copy_file(other / "save.sqlite", dir / "save.sqlite",
                                   fs::copy_options::overwrite_existing);
                     return copied;
                   },
                   "is not replayed",
                   "",
                   500,
                   {"Killed0"},
                   {"save.sqlite-wal"}},
        DamageCase{"ALogOfAnOlderCopyOfTheSameFile",
                   [](const fs::path& dir) {
                     const Entries first = Numbered("First", 50);
                     WriteAll(dir, first);
                     fs::copy_file(dir / "save.sqlite", dir.parent_path() / "backup.sqlite");
                     // Enough commits for the file to take in its log more than once.
                     {
                       Log log;
                       log.SetStderr(false);
                       SaveStore store(dir, log);
                       for (int n = 0; n < 80; ++n) {
                         store.SetInt("Round", n);
                         store.Save();
                       }
                     }
                     WriteAllAndDie(dir, Numbered("Later", 5));
                     fs::copy_file(dir.parent_path() / "backup.sqlite", dir / "save.sqlite",
                                   fs::copy_options::overwrite_existing);
                     return first;
                   },
                   "older or newer copy of this file",
                   "",
                   50,
                   {"Later0"},
                   {"save.sqlite-wal"}},
        DamageCase{
            "AnotherProgramsDatabase",
            [](const fs::path& dir) {
              sqlite3* db = nullptr;
              sqlite3_open((dir / "save.sqlite").c_str(), &db);
              sqlite3_exec(
                  db, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('mox', 3)",
                  nullptr, nullptr, nullptr);
              sqlite3_close(db);
              return Entries{};
            },
            "not a save store: it holds the table \"scores\"",
            "",
            0,
            {},
            {"save.sqlite"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A store written before values had checksums and files a marker keeps every value, and gets both.
TEST_F(SaveStoreTest, AStoreFromBeforeChecksumsKeepsItsValues) {
  fs::create_directories(Dir());
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
  sqlite3_exec(
      db,
      "PRAGMA journal_mode=WAL; "
      "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value) WITHOUT ROWID; "
      "INSERT INTO entries VALUES('LEVEL', 'int', 3), ('Gyro', 'float', 0.25), ('SCENE', 'string', 'L23')",
      nullptr, nullptr, nullptr);
  // Left open-ended like a killed game: the rows are in its write-ahead log only.
  const std::string wal = Bytes(File().string() + "-wal");
  const std::string main = Bytes(File());
  sqlite3_close(db);
  WriteBytes(File(), main);
  WriteBytes(File().string() + "-wal", wal);
  const Entries expected = {{"Gyro", 0.25f}, {"LEVEL", int32_t{3}}, {"SCENE", std::string("L23")}};
  for (int open = 0; open < 2; ++open) {
    SaveStore store(Dir(), log_);
    ExpectSameEntries(store.All(), expected);
  }
  EXPECT_EQ(ErrorCount(log_), 0);
  EXPECT_TRUE(AsideFiles(Dir()).empty());
  ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, "SELECT count(*) FROM entries WHERE sum IS NOT NULL", -1, &stmt, nullptr);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(stmt, 0), 3);
  sqlite3_finalize(stmt);
  sqlite3_close(db);
}

}  // namespace
}  // namespace mox
