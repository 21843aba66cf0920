// The game's online client against a real moxquest-store on loopback.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "platform/app/engine_systems.h"
#include "platform/base/data_paths.h"
#include "platform/online/online_store_fixture.h"
#include "server/store_process.h"

namespace mox::testing {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

class StoreServer : public OnlineBackend {
 public:
  StoreServer() : server_((dir_.path() / "store.db").string()) {}
  std::string StoreUrl() const override { return "http://127.0.0.1:" + std::to_string(server_.port()); }

 private:
  store::testing::TempDir dir_;
  store::testing::StoreProcess server_;
};

// Accepts connections and never says a word.
class SilentServer {
 public:
  SilentServer() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(listener_, 16) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      ADD_FAILURE() << "no listening socket";
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] {
      for (;;) {
        const int connection = accept(listener_, nullptr, nullptr);
        if (connection < 0) return;
        connections_.push_back(connection);
      }
    });
  }
  ~SilentServer() {
    shutdown(listener_, SHUT_RDWR);
    acceptor_.join();
    close(listener_);
    for (const int c : connections_) close(c);
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  int listener_ = -1;
  int port_ = 0;
  std::vector<int> connections_;
  std::thread acceptor_;
};

// A loopback port where nothing listens.
int ClosedPort() {
  const int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  bind(s, reinterpret_cast<sockaddr*>(&address), length);
  getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  close(s);
  return ntohs(address.sin_port);
}

OnlineBackendKind StoreServerRecords() {
  return {"Server", [] { return std::make_unique<StoreServer>(); }};
}

INSTANTIATE_TEST_SUITE_P(Server, OnlineStoreTest, ::testing::Values(StoreServerRecords()), BackendName);

class ServerOnlineStoreTest : public OnlineStoreTest {
 protected:
  OnlineSettings At(const std::string& url, milliseconds timeout) const {
    OnlineSettings settings = Settings(game_.userData(), timeout);
    settings.storeUrl = url;
    return settings;
  }
};

TEST_P(ServerOnlineStoreTest, AnotherInstallationMayCountPlaysAndStarsButNotRewriteTheCourse) {
  Stored(Course("5638-3252-0807-0003", 5, 5));
  const OnlineQuery byCid = OnlineQuery("OnlineCourse").WhereEqualTo("CID", "5638-3252-0807-0003");
  TempDir otherFolder;
  auto other = OtherInstallation(otherFolder);

  // Both read play 5 and save 6: the raises go to the store as raises, so neither is lost.
  OnlineRecord mine = Find(byCid).records.at(0);
  OnlineRecord theirs = Find(byCid, other.get()).records.at(0);
  mine.Set("play", mine.Get("play").ToInt() + 1);
  theirs.Set("play", theirs.Get("play").ToInt() + 1);
  theirs.Set("star", theirs.Get("star").ToInt() + 1);
  std::optional<OnlineError> mineError, theirError;
  int saves = 0;
  store_->Save(mine, [&](std::optional<OnlineRecord>, std::optional<OnlineError> e) {
    mineError = e;
    ++saves;
  });
  other->Save(theirs, [&](std::optional<OnlineRecord>, std::optional<OnlineError> e) {
    theirError = e;
    ++saves;
  });
  ASSERT_TRUE(RunUntil([&] { return saves == 2; }));
  EXPECT_FALSE(mineError);
  EXPECT_FALSE(theirError);

  struct Attempt {
    const char* what;
    const char* field;
    OnlineValue value;
  };
  const Attempt attempts[] = {
      {"a new name", "CName", "Not yours"},
      {"new course data", "Cdata", std::string(260, '1')},
      {"a star count set outright", "star", 100},
  };
  for (const Attempt& attempt : attempts) {
    SCOPED_TRACE(attempt.what);
    OnlineRecord course = Find(byCid, other.get()).records.at(0);
    course.Set(attempt.field, attempt.value);
    const Saved saved = Save(course, other.get());
    ASSERT_TRUE(saved.error);
    EXPECT_EQ(saved.error->kind, OnlineError::Kind::Refused);
    EXPECT_EQ(saved.error->status, 403);
  }

  const OnlineRecord now = Find(byCid).records.at(0);
  EXPECT_EQ(now.Get("play").ToInt(), 7);
  EXPECT_EQ(now.Get("star").ToInt(), 6);
  EXPECT_EQ(now.Get("CName").ToText(), "Course 5638-3252-0807-0003");
  EXPECT_EQ(now.Get("Cdata").ToText(), std::string(260, '0'));
}

TEST_P(ServerOnlineStoreTest, AServerThatCannotBeReachedIsAnError) {
  store_ = std::make_unique<OnlineStore>(
      game_.engine(), At("http://127.0.0.1:" + std::to_string(ClosedPort()), milliseconds(5000)));
  const Found found = Find(OnlineQuery("OnlineCourse"));
  ASSERT_TRUE(found.error);
  EXPECT_EQ(found.error->kind, OnlineError::Kind::Unreachable);
  const Saved saved = Save(Course("5638-3252-0807-0003", 1));
  ASSERT_TRUE(saved.error);
  EXPECT_EQ(saved.error->kind, OnlineError::Kind::Unreachable);
}

TEST_P(ServerOnlineStoreTest, AServerThatNeverAnswersTimesOutWhileFramesGoOn) {
  SilentServer silent;
  const milliseconds timeout(1000);
  store_ = std::make_unique<OnlineStore>(game_.engine(), At(silent.Url(), timeout));
  std::optional<OnlineError> error;
  bool called = false;
  const auto start = steady_clock::now();
  store_->Find(OnlineQuery("OnlineCourse"),
               [&](std::vector<OnlineRecord> records, std::optional<OnlineError> e) {
                 called = true;
                 error = e;
                 EXPECT_TRUE(records.empty());
               });
  // The frames run on while the request waits.
  for (int i = 0; i < 5; ++i) game_.engine().RunFrame(1.0f / 60);
  EXPECT_FALSE(called);
  ASSERT_TRUE(RunUntil([&] { return called; }));
  EXPECT_GE(steady_clock::now() - start, timeout);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->kind, OnlineError::Kind::TimedOut);

  // A save waits no longer.
  const Saved saved = Save(Course("5638-3252-0807-0003", 1));
  ASSERT_TRUE(saved.error);
  EXPECT_EQ(saved.error->kind, OnlineError::Kind::TimedOut);
}

TEST_P(ServerOnlineStoreTest, ClosingTheGameDoesNotWaitForASilentServer) {
  SilentServer silent;
  store_ = std::make_unique<OnlineStore>(game_.engine(), At(silent.Url(), milliseconds(60000)));
  bool called = false;
  store_->Find(OnlineQuery("OnlineCourse"),
               [&](std::vector<OnlineRecord>, std::optional<OnlineError>) { called = true; });
  std::this_thread::sleep_for(milliseconds(200));
  const auto start = steady_clock::now();
  store_.reset();
  EXPECT_LT(steady_clock::now() - start, std::chrono::seconds(30))
      << "the store waited for the request's timeout";
  for (int i = 0; i < 5; ++i) game_.engine().RunFrame(1.0f / 60);
  EXPECT_FALSE(called);
}

TEST_P(ServerOnlineStoreTest, TheEnginesStoreGoesToTheServerNamedOnTheCommandLine) {
  Stored(Course("5638-3252-0807-0003", 1));
  TempDir player;
  EngineOptions options;
  options.gameData = FindGameData();
  options.userData = player.path();
  options.logToStderr = false;
  options.storeUrl = backend_->StoreUrl();
  Engine engine(options, [](BehaviourRegistry&) {});
  InstallSystems(engine, SystemOptions{true});
  OnlineStore& store = *engine.System<OnlineStore>();
  EXPECT_TRUE(store.UsesServer());
  std::optional<std::vector<OnlineRecord>> found;
  store.Find(OnlineQuery("OnlineCourse"), [&](std::vector<OnlineRecord> records, std::optional<OnlineError>) {
    found = std::move(records);
  });
  const auto end = steady_clock::now() + std::chrono::seconds(30);
  while (!found && steady_clock::now() < end) {
    engine.RunFrame(1.0f / 60);
    std::this_thread::sleep_for(milliseconds(1));
  }
  ASSERT_TRUE(found);
  ASSERT_EQ(found->size(), 1u);
  EXPECT_EQ(found->at(0).Get("CID").ToText(), "5638-3252-0807-0003");
}

INSTANTIATE_TEST_SUITE_P(Server, ServerOnlineStoreTest, ::testing::Values(StoreServerRecords()), BackendName);

}  // namespace
}  // namespace mox::testing
