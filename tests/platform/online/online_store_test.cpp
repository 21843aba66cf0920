#include "platform/online/online_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "platform/app/engine_systems.h"
#include "platform/base/data_paths.h"
#include "platform/online/online_key.h"
#include "platform/online/online_local_transport.h"
#include "platform/online/online_store_fixture.h"
#include "platform/online/online_store_url.h"
#include "platform/online/online_wire.h"
#include "platform/save/save_command.h"

namespace mox::testing {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

const OnlineDate kUploadTime{milliseconds{1556894227250}};  // 2019-05-03T14:37:07.250Z

std::vector<std::string> Cids(const std::vector<OnlineRecord>& records) {
  std::vector<std::string> cids;
  for (const auto& r : records) cids.push_back(r.Get("CID").ToText());
  return cids;
}

// ---- on every backend ----

TEST_P(OnlineStoreTest, CreatedCourseIsFoundByItsCidWithEveryFieldInItsType) {
  const OnlineRecord created = Stored(Course("5638-3252-0807-0003", 2, 9));
  Stored(Course("5638-3252-0807-0004", 1));
  EXPECT_FALSE(created.ObjectId().empty());

  const Found found = Find(OnlineQuery("OnlineCourse").WhereEqualTo("CID", "5638-3252-0807-0003"));
  ASSERT_FALSE(found.error) << found.error->message;
  ASSERT_EQ(found.records.size(), 1u);
  const OnlineRecord& course = found.records[0];
  EXPECT_EQ(course.ObjectId(), created.ObjectId());
  EXPECT_EQ(course.Get("CID").ToText(), "5638-3252-0807-0003");
  EXPECT_EQ(course.Get("ID").ToText(), "5638-3252-0807");
  EXPECT_EQ(course.Get("Cdata").ToText(), std::string(260, '0'));
  EXPECT_TRUE(course.Get("star").IsInt());
  EXPECT_EQ(course.Get("star").ToInt(), 2);
  EXPECT_EQ(course.Get("play").ToInt(), 9);
  EXPECT_EQ(course.Get("UploadTime").ToDate(), kUploadTime);
  EXPECT_TRUE(course.CreatedAt().has_value());
  EXPECT_FALSE(course.HasChanges());
}

TEST_P(OnlineStoreTest, OrderedPagesHoldEveryRecordOnceEvenWhereValuesTie) {
  const std::vector<int> stars{3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5};
  for (size_t i = 0; i < stars.size(); ++i)
    Stored(Course("5638-3252-0807-" + std::to_string(1000 + i), stars[i]));

  std::vector<int> seen;
  std::set<std::string> ids;
  for (int page = 0; page * 4 < int(stars.size()); ++page) {
    const Found found =
        Find(OnlineQuery("OnlineCourse").OrderByDescending("star").SetLimit(4).SetSkip(page * 4));
    ASSERT_FALSE(found.error) << found.error->message;
    EXPECT_LE(found.records.size(), 4u);
    for (const auto& r : found.records) {
      seen.push_back(int(r.Get("star").ToInt()));
      ids.insert(r.ObjectId());
    }
  }
  EXPECT_EQ(seen, (std::vector<int>{9, 6, 5, 5, 5, 4, 3, 3, 2, 1, 1}));
  EXPECT_EQ(ids.size(), stars.size()) << "a page repeated a record, so another was missed";

  // A filter and an order together: the ranking of one player's records.
  OnlineRecord mine = Course("1111-2222-3333-0001", 7);
  Stored(mine);
  mine.Set("CID", "1111-2222-3333-0002");
  mine.Set("star", 8);
  Stored(mine);
  const Found own =
      Find(OnlineQuery("OnlineCourse").WhereEqualTo("ID", "1111-2222-3333").OrderByDescending("star"));
  ASSERT_FALSE(own.error) << own.error->message;
  EXPECT_EQ(Cids(own.records), (std::vector<std::string>{"1111-2222-3333-0002", "1111-2222-3333-0001"}));
}

TEST_P(OnlineStoreTest, SavingAFoundRecordUpdatesItInsteadOfAddingAnother) {
  Stored(Course("5638-3252-0807-0003", 4, 10));
  const OnlineQuery byCid = OnlineQuery("OnlineCourse").WhereEqualTo("CID", "5638-3252-0807-0003");
  Found found = Find(byCid);
  ASSERT_EQ(found.records.size(), 1u);

  OnlineRecord course = found.records[0];
  course.Set("CName", "Renamed");
  course.Set("play", course.Get("play").ToInt() + 1);
  course.Set("star", 0);
  const OnlineRecord saved = Stored(course);
  EXPECT_EQ(saved.ObjectId(), course.ObjectId());
  EXPECT_EQ(saved.Get("play").ToInt(), 11);

  // The record a save hands back updates too: it knows its objectId now.
  OnlineRecord again = saved;
  again.Set("clear", 1);
  Stored(again);

  found = Find(byCid);
  ASSERT_EQ(found.records.size(), 1u) << "a save of a stored record made a second one";
  EXPECT_EQ(found.records[0].Get("CName").ToText(), "Renamed");
  EXPECT_EQ(found.records[0].Get("play").ToInt(), 11);
  EXPECT_EQ(found.records[0].Get("star").ToInt(), 0);
  EXPECT_EQ(found.records[0].Get("clear").ToInt(), 1);
  EXPECT_EQ(found.records[0].Get("Cdata").ToText(), std::string(260, '0'));
}

TEST_P(OnlineStoreTest, AFindUsesTheQueryAsItWasWhenItStarted) {
  Stored(Course("5638-3252-0807-0001", 1));
  Stored(Course("5638-3252-0807-0002", 2));
  Stored(Course("5638-3252-0807-0003", 3));

  OnlineQuery query("OnlineCourse");
  query.OrderByDescending("star").SetLimit(9);
  std::optional<std::vector<OnlineRecord>> list, own;
  store_->Find(query, [&](std::vector<OnlineRecord> records, std::optional<OnlineError>) { list = records; });
  query.WhereEqualTo("CID", "5638-3252-0807-0002");
  store_->Find(query, [&](std::vector<OnlineRecord> records, std::optional<OnlineError>) { own = records; });
  ASSERT_TRUE(RunUntil([&] { return list && own; }));

  EXPECT_EQ(Cids(*list),
            (std::vector<std::string>{"5638-3252-0807-0003", "5638-3252-0807-0002", "5638-3252-0807-0001"}));
  EXPECT_EQ(Cids(*own), std::vector<std::string>{"5638-3252-0807-0002"});
}

TEST_P(OnlineStoreTest, CallbacksRunOnTheMainThreadInALaterFrame) {
  const auto mainThread = std::this_thread::get_id();
  std::optional<std::thread::id> findThread, saveThread;
  store_->Save(Course("5638-3252-0807-0003", 1),
               [&](std::optional<OnlineRecord>, std::optional<OnlineError>) {
                 saveThread = std::this_thread::get_id();
               });
  store_->Find(OnlineQuery("OnlineCourse"), [&](std::vector<OnlineRecord>, std::optional<OnlineError>) {
    findThread = std::this_thread::get_id();
  });
  // The answers are back long before this, but only a frame hands them over.
  std::this_thread::sleep_for(milliseconds(300));
  EXPECT_FALSE(findThread || saveThread);
  ASSERT_TRUE(RunUntil([&] { return findThread && saveThread; }));
  EXPECT_EQ(*findThread, mainThread);
  EXPECT_EQ(*saveThread, mainThread);
}

TEST_P(OnlineStoreTest, RequestsTheStoreRefusesComeBackAsErrorsAndChangeNothing) {
  Stored(Course("5638-3252-0807-0003", 1));
  struct BadFind {
    const char* what;
    OnlineQuery query;
  };
  const BadFind finds[] = {
      {"unknown class", OnlineQuery("Nothing")},
      {"limit over 100", OnlineQuery("OnlineCourse").SetLimit(101)},
      {"negative skip", OnlineQuery("OnlineCourse").SetSkip(-1)},
      {"order by a field without an index", OnlineQuery("OnlineCourse").OrderByDescending("Name")},
      {"filter on a field without an index", OnlineQuery("OnlineCourse").WhereEqualTo("CName", "x")},
      {"unknown field", OnlineQuery("OnlineCourse").WhereEqualTo("Nope", "x")},
  };
  for (const BadFind& bad : finds) {
    SCOPED_TRACE(bad.what);
    const Found found = Find(bad.query);
    ASSERT_TRUE(found.error);
    EXPECT_EQ(found.error->kind, OnlineError::Kind::Refused);
    EXPECT_EQ(found.error->status, 400);
    EXPECT_FALSE(found.error->message.empty());
    EXPECT_TRUE(found.records.empty());
  }

  struct BadSave {
    const char* what;
    const char* field;
    OnlineValue value;
    OnlineError::Kind kind;
  };
  const BadSave saves[] = {
      {"unknown field", "Nope", 1, OnlineError::Kind::Refused},
      {"text in an integer", "star", "many", OnlineError::Kind::Refused},
      {"integer in a text", "CName", 3, OnlineError::Kind::Refused},
      {"a counter past 32 bits", "play", int64_t{1} << 40, OnlineError::Kind::Refused},
      {"text that is not UTF-8", "CName", "\xff\xfe", OnlineError::Kind::Invalid},
  };
  for (const BadSave& bad : saves) {
    SCOPED_TRACE(bad.what);
    OnlineRecord course = Course("5638-3252-0807-0009", 1);
    course.Set(bad.field, bad.value);
    const Saved saved = Save(course);
    ASSERT_TRUE(saved.error);
    EXPECT_EQ(saved.error->kind, bad.kind);
    EXPECT_FALSE(saved.record);
  }
  const Found all = Find(OnlineQuery("OnlineCourse"));
  EXPECT_EQ(Cids(all.records), std::vector<std::string>{"5638-3252-0807-0003"});
}

TEST_P(OnlineStoreTest, EndlessScoresComeBackAsFloatsInPlainDecimalText) {
  const float bests[][5] = {{0, 812.3f, 0, 0, 0}, {10, 1500000, 0, 0, 0}, {3, 0.5f, 0, 0, 0}};
  for (int player = 0; player < 3; ++player) {
    OnlineRecord record("EndlessHighScore");
    record.Set("ID", "player-" + std::to_string(player));
    record.Set("Name", "P" + std::to_string(player));
    for (int stage = 0; stage < 5; ++stage)
      record.Set(std::string("Score") + char('A' + stage), bests[player][stage]);
    Stored(record);
  }
  const Found ranking = Find(OnlineQuery("EndlessHighScore").OrderByDescending("ScoreB").SetLimit(9));
  ASSERT_FALSE(ranking.error) << ranking.error->message;
  std::vector<std::string> rows;
  for (const auto& r : ranking.records)
    rows.push_back(r.Get("ScoreB").ToText() + "/" + r.Get("ScoreA").ToText());
  EXPECT_EQ(rows, (std::vector<std::string>{"1500000/10", "812.3/0", "0.5/3"}));
  EXPECT_TRUE(ranking.records[1].Get("ScoreA").IsFloat());
}

INSTANTIATE_TEST_SUITE_P(Records, OnlineStoreTest, ::testing::Values(InGameRecords()), BackendName);

// ---- the records inside the game ----

class InGameOnlineStoreTest : public OnlineStoreTest {
 protected:
  std::string KeyFileText() const {
    std::ifstream in(game_.userData() / OnlineKey::kFileName);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  mode_t KeyFileMode() const {
    struct stat info {};
    stat((game_.userData() / OnlineKey::kFileName).c_str(), &info);
    return info.st_mode & 0777;
  }
};

TEST_P(InGameOnlineStoreTest, KeyIsMadeOnceInAPrivateFileAndNeverShownInTheSaveDumpOrTheLog) {
  EXPECT_FALSE(fs::exists(game_.userData() / OnlineKey::kFileName)) << "made before anything was saved";
  game_.store().SetString("NAME", "Mox");
  const OnlineRecord saved = Stored(Course("5638-3252-0807-0003", 1));

  const std::string text = KeyFileText();
  ASSERT_EQ(text.size(), 65u);
  const std::string key = text.substr(0, 64);
  EXPECT_EQ(key.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(KeyFileMode(), 0600u);

  // A restart reads the same key, so the player can still change the course.
  store_ = std::make_unique<OnlineStore>(game_.engine(), Settings(game_.userData()));
  OnlineRecord renamed = saved;
  renamed.Set("CName", "Renamed");
  EXPECT_FALSE(Save(renamed).error);
  EXPECT_EQ(KeyFileText(), text);

  // Another installation's key is another one.
  TempDir other;
  auto otherStore = std::make_unique<OnlineStore>(game_.engine(), Settings(other.path()));
  Stored(Course("1111-2222-3333-0001", 1), otherStore.get());
  std::ifstream otherKey(other.path() / OnlineKey::kFileName);
  std::string otherText;
  std::getline(otherKey, otherText);
  EXPECT_NE(otherText, key);

  std::ostringstream dump;
  ASSERT_EQ(RunSaveCommand({"dump"}, game_.store(), dump, game_.log()), 0);
  EXPECT_NE(dump.str().find("NAME"), std::string::npos);
  EXPECT_EQ(dump.str().find(key), std::string::npos);
  for (const std::string& line : game_.log().Captured()) EXPECT_EQ(line.find(key), std::string::npos) << line;
}

TEST_P(InGameOnlineStoreTest, KeyFileThatOthersCanReadIsMadePrivateAndADamagedOneIsSetAside) {
  const std::string key(64, 'a');
  {
    std::ofstream(game_.userData() / OnlineKey::kFileName) << key << "\n";
    fs::permissions(game_.userData() / OnlineKey::kFileName, fs::perms(0644));
    Stored(Course("5638-3252-0807-0003", 1));
    EXPECT_EQ(KeyFileMode(), 0600u);
    EXPECT_EQ(KeyFileText(), key + "\n") << "a good key was replaced";
  }
  store_ = std::make_unique<OnlineStore>(game_.engine(), Settings(game_.userData()));
  std::ofstream(game_.userData() / OnlineKey::kFileName, std::ios::trunc) << "short";
  Stored(Course("5638-3252-0807-0004", 1));
  EXPECT_EQ(KeyFileText().size(), 65u);
  EXPECT_EQ(KeyFileMode(), 0600u);
  std::ifstream aside(game_.userData() / (std::string(OnlineKey::kFileName) + ".damaged"));
  std::string kept;
  std::getline(aside, kept);
  EXPECT_EQ(kept, "short");
  EXPECT_TRUE(game_.log().Contains("was damaged"));
}

TEST_P(InGameOnlineStoreTest, RecordsOutliveTheGameThatMadeThem) {
  Stored(Course("5638-3252-0807-0003", 5));
  EXPECT_TRUE(fs::exists(game_.userData() / OnlineLocalTransport::kFileName));
  store_ = std::make_unique<OnlineStore>(game_.engine(), Settings(game_.userData()));
  const Found found = Find(OnlineQuery("OnlineCourse"));
  EXPECT_EQ(Cids(found.records), std::vector<std::string>{"5638-3252-0807-0003"});
}

TEST_P(InGameOnlineStoreTest, CallbacksStillDueWhenTheStoreClosesAreDropped) {
  bool called = false;
  store_->Find(OnlineQuery("OnlineCourse"),
               [&](std::vector<OnlineRecord>, std::optional<OnlineError>) { called = true; });
  std::this_thread::sleep_for(milliseconds(200));
  store_.reset();
  for (int i = 0; i < 10; ++i) game_.engine().RunFrame(1.0f / 60);
  EXPECT_FALSE(called);
}

TEST_P(InGameOnlineStoreTest, AFolderThatCannotHoldTheRecordsFailsEachRequest) {
  TempDir parent;
  std::ofstream(parent.path() / "file") << "not a folder";
  store_ = std::make_unique<OnlineStore>(game_.engine(), Settings(parent.path() / "file" / "inside"));
  const Found found = Find(OnlineQuery("OnlineCourse"));
  ASSERT_TRUE(found.error);
  EXPECT_EQ(found.error->kind, OnlineError::Kind::Unreachable);
  const Saved saved = Save(Course("5638-3252-0807-0003", 1));
  ASSERT_TRUE(saved.error);
}

INSTANTIATE_TEST_SUITE_P(Records, InGameOnlineStoreTest, ::testing::Values(InGameRecords()), BackendName);

// ---- values, answers, settings ----

TEST(OnlineValue, ConvertsToTheTextAndIntegerCallersShow) {
  struct Case {
    OnlineValue value;
    const char* text;
    int64_t integer;
  };
  const Case cases[] = {
      {812.3f, "812.3", 812},
      {0.1f, "0.1", 0},
      {0.0, "0", 0},
      {1500000.0f, "1500000", 1500000},
      {1e20, "100000000000000000000", std::numeric_limits<int64_t>::max()},
      {-2.5, "-2.5", -3},
      {42, "42", 42},
      {int64_t{-7}, "-7", -7},
      {"12", "12", 12},
      {"12 ", "12 ", 0},
      {"", "", 0},
      {OnlineValue(), "", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.value.ToText(), c.text);
    EXPECT_EQ(c.value.ToInt(), c.integer) << c.text;
  }
}

TEST(OnlineValue, DatesShowInLocalTime) {
  const char* before = std::getenv("TZ");
  const std::string saved = before ? before : "";
  setenv("TZ", "JST-9", 1);
  tzset();
  const std::string text = OnlineValue(kUploadTime).ToText();
  if (before)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
  EXPECT_EQ(text, "2019/05/03 23:37:07");
}

TEST(OnlineWire, AnswersThatAreNotTheStoresAreErrorsWithNoRecords) {
  const store::ClassTable classes =
      store::ClassTable::load((FindGameData() / OnlineStore::kClassesFile).string());
  struct Case {
    const char* what;
    int status;
    const char* body;
    OnlineError::Kind kind;
  };
  const Case cases[] = {
      {"not JSON", 200, "{\"results\":[", OnlineError::Kind::BadAnswer},
      {"no results", 200, "{}", OnlineError::Kind::BadAnswer},
      {"results not a list", 200, "{\"results\":{}}", OnlineError::Kind::BadAnswer},
      {"a record without objectId", 200,
       R"({"results":[{"createdAt":"2019-05-03T14:37:07.250Z","updatedAt":"2019-05-03T14:37:07.250Z"}]})",
       OnlineError::Kind::BadAnswer},
      {"an objectId that could reach another path", 200,
       R"({"results":[{"objectId":"../../x","createdAt":"2019-05-03T14:37:07.250Z","updatedAt":"2019-05-03T14:37:07.250Z"}]})",
       OnlineError::Kind::BadAnswer},
      {"a field of the wrong type", 200,
       R"({"results":[{"objectId":"abcdefghij","createdAt":"2019-05-03T14:37:07.250Z","updatedAt":"2019-05-03T14:37:07.250Z","star":"5"}]})",
       OnlineError::Kind::BadAnswer},
      {"a date that is no date", 200,
       R"({"results":[{"objectId":"abcdefghij","createdAt":"2019-02-30T14:37:07.250Z","updatedAt":"2019-05-03T14:37:07.250Z"}]})",
       OnlineError::Kind::BadAnswer},
      {"nested too deeply", 200, "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]",
       OnlineError::Kind::BadAnswer},
      {"an error status", 429, R"({"code":155,"error":"too many requests"})", OnlineError::Kind::Refused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const OnlineFindAnswer answer =
        ReadFindAnswer(classes, "OnlineCourse", OnlineResponse{c.status, c.body, false, {}});
    ASSERT_TRUE(answer.error);
    EXPECT_EQ(answer.error->kind, c.kind);
    EXPECT_TRUE(answer.records.empty());
  }
  const OnlineFindAnswer refused = ReadFindAnswer(
      classes, "OnlineCourse", OnlineResponse{429, R"({"code":155,"error":"too many requests"})", false, {}});
  EXPECT_EQ(refused.error->status, 429);
  EXPECT_NE(refused.error->message.find("too many requests"), std::string::npos);
}

TEST(OnlineStoreUrl, AcceptsOnlyHttpServerAddresses) {
  struct Case {
    const char* text;
    const char* origin;  // nullptr: refused
    const char* base;
  };
  const Case cases[] = {
      {"http://127.0.0.1:8080", "http://127.0.0.1:8080", ""},
      {"https://store.example/moxquest/", "https://store.example", "/moxquest"},
      {"http://[::1]:9000", "http://[::1]:9000", ""},
      {"http://host", "http://host", ""},
      {"ftp://host", nullptr, ""},
      {"http://", nullptr, ""},
      {"http://host:0", nullptr, ""},
      {"http://host:65536", nullptr, ""},
      {"http://host:80x", nullptr, ""},
      {"http://host/a?b", nullptr, ""},
      {"http://ho st", nullptr, ""},
      {"127.0.0.1:8080", nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto url = OnlineStoreUrl::Parse(c.text);
    ASSERT_EQ(url.has_value(), c.origin != nullptr);
    if (!url) continue;
    EXPECT_EQ(url->origin, c.origin);
    EXPECT_EQ(url->basePath, c.base);
  }
}

// The engine's store reads the player's settings file; a server named on the command line wins.
TEST(OnlineSettings, ComeFromThePlayersFileAndTheCommandLine) {
  struct Case {
    const char* file;  // nullptr: no file
    const char* commandLine;
    const char* url;
    int timeoutMs;
    bool logged;
  };
  const Case cases[] = {
      {nullptr, "", "", 10000, false},
      {R"({"storeUrl": "http://192.168.1.20:8080", "timeoutSeconds": 2.5})", "", "http://192.168.1.20:8080",
       2500, false},
      {R"({"storeUrl": "http://192.168.1.20:8080"})", "http://127.0.0.1:9", "http://127.0.0.1:9", 10000,
       false},
      {R"({"storeUrl": "192.168.1.20", "timeoutSeconds": -1})", "", "", 10000, true},
      {R"({"server": "http://x"})", "", "", 10000, true},
      {"not json", "", "", 10000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file ? c.file : "no file");
    TempDir folder;
    if (c.file) folder.Write(OnlineSettings::kFileName, c.file);
    EngineOptions options;
    options.gameData = FindGameData();
    options.userData = folder.path();
    options.logToStderr = false;
    options.storeUrl = c.commandLine;
    Engine engine(options, [](BehaviourRegistry&) {});
    engine.GetLog().StartCapture();
    InstallSystems(engine, SystemOptions{true});
    const OnlineStore* store = engine.System<OnlineStore>();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->Settings().storeUrl, c.url);
    EXPECT_EQ(store->Settings().timeout, milliseconds(c.timeoutMs));
    EXPECT_EQ(store->Settings().folder, folder.path());
    EXPECT_EQ(engine.GetLog().Contains(OnlineSettings::kFileName), c.logged);
  }
}

TEST(OnlineSettings, TheGameRefusesAStoreUrlThatIsNoServerAddress) {
  TempDir data;
  const std::string game =
      std::string(MOXQUEST_BINARY) + " --headless --frames 1 --data-dir " + data.path().string();
  EXPECT_EQ(WEXITSTATUS(std::system((game + " --store-url 127.0.0.1:8080 2>/dev/null").c_str())), 2);
  EXPECT_EQ(WEXITSTATUS(std::system((game + " --store-url 2>/dev/null").c_str())), 2);
  EXPECT_EQ(WEXITSTATUS(std::system((game + " --store-url http://127.0.0.1:9 2>/dev/null").c_str())), 0);
}

}  // namespace
}  // namespace mox::testing
