// The record store as players reach it: a real moxquest-store on loopback, on each engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <thread>

#include "store_process.h"

namespace mox::store::testing {
namespace {

using nlohmann::json;

// Records are created with the first key, so the second stands for another player: its refused
// writes answer 403, while a write without a key answers 401.
constexpr const char* kOwnerKey = "owner-key-0123456789abcdef";
constexpr const char* kOtherKey = "other-key-0123456789abcdef";

// A full course body for a create. ID is the first 14 characters of the CID, so
// "5638-3252-0807-0003" gives "5638-3252-0807"; a shorter CID such as "P-1" is copied whole.
std::string course_body(const std::string& cid, int star, int play = 0) {
  return json{{"CID", cid},
              {"ID", cid.substr(0, 14)},
              {"Name", "Mox"},
              {"CName", "Course " + cid},
              {"Cdata", std::string(260, '0')},
              {"star", star},
              {"play", play},
              {"clear", 0},
              {"UploadTime", {{"__type", "Date"}, {"iso", "2019-05-03T14:37:07.250Z"}}}}
      .dump();
}

// Builds a change relative to the stored value: increment("star", -1) gives
// {"star":{"__op":"Increment","amount":-1}}, so a negative amount lowers the counter.
std::string increment(const std::string& field, int amount) {
  return json{{field, {{"__op", "Increment"}, {"amount", amount}}}}.dump();
}

// Gives each test its own database and its own server process, once per engine. Both are optionals
// because SetUp may skip before either exists.
class StoreServerTest : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override {
    // Skipping here leaves both optionals empty and the test body unrun, but TearDown still runs,
    // which is why it checks server_ first.
    if (GetParam() == Engine::Postgres && !pg_test_url()) GTEST_SKIP() << "MOX_TEST_PG_URL is not set";
    // The database has to exist before the server, which gets its location on the command line.
    database_.emplace(GetParam());
    server_.emplace(database_->location());
  }

  void TearDown() override {
    // Whatever a test sent, the server must still be serving and then stop cleanly.
    if (server_) {
      // Asked before stopping, because stop_cleanly() on a process that already ended only reports
      // the recorded exit status, and an early exit with status 0 would pass unnoticed.
      EXPECT_TRUE(server_->running()) << "moxquest-store died during the test";
      EXPECT_TRUE(server_->stop_cleanly());
    }
  }

  // Returns the new record's objectId, or an empty string if the reply has none. The check is an
  // EXPECT because gtest's ASSERT macros only work in functions returning void.
  std::string create_course(const std::string& cid, int star, int play = 0) {
    const Reply reply = server_->post("/1/classes/OnlineCourse", course_body(cid, star, play), kOwnerKey);
    EXPECT_EQ(reply.status, 201) << reply.body;
    return reply.body.value("objectId", "");
  }

  // Queries courses and returns the results array, with an empty array standing in when the reply
  // has no results member. The status check keeps a refused query from passing as one that found
  // nothing.
  json find(const std::vector<std::pair<std::string, std::string>>& params) {
    const Reply reply = server_->get(query_path("OnlineCourse", params));
    EXPECT_EQ(reply.status, 200) << reply.body;
    return reply.body.value("results", json::array());
  }

  // Returns the whole reply body without checking the status, so tests can compare a record before
  // and after a request in one step.
  json get_course(const std::string& id) { return server_->get("/1/classes/OnlineCourse/" + id).body; }

  std::optional<TestDatabase> database_;
  // Declared after database_ so that it is destroyed first: the process has stopped by the time
  // its database is removed.
  std::optional<StoreProcess> server_;
};

TEST_P(StoreServerTest, CreatedCourseIsFoundByItsCidWithEveryFieldInItsType) {
  const std::string id = create_course("5638-3252-0807-0003", 2, 9);
  // Shares its first 14 characters, and so its ID, with the first course; only a match on the full
  // CID can tell the two apart.
  create_course("5638-3252-0807-0004", 1);

  const json results = find({{"where", R"({"CID":"5638-3252-0807-0003"})"}});
  ASSERT_EQ(results.size(), 1u);
  const json& course = results[0];
  EXPECT_EQ(course["objectId"], id);
  EXPECT_EQ(course["CID"], "5638-3252-0807-0003");
  EXPECT_EQ(course["ID"], "5638-3252-0807");
  EXPECT_EQ(course["Cdata"], std::string(260, '0'));
  // Checked apart from the value because nlohmann::json compares numbers across types, so a star
  // sent back as 2.0 would still equal 2.
  EXPECT_TRUE(course["star"].is_number_integer());
  EXPECT_EQ(course["star"], 2);
  EXPECT_EQ(course["play"], 9);
  EXPECT_EQ(course["UploadTime"], (json{{"__type", "Date"}, {"iso", "2019-05-03T14:37:07.250Z"}}));
  EXPECT_TRUE(course["createdAt"].is_string());
  EXPECT_EQ(course["createdAt"], course["updatedAt"]);
  // Reading by id and querying must give the same object, field for field.
  EXPECT_EQ(get_course(id), course);

  EXPECT_TRUE(find({{"where", R"({"CID":" 5638-3252-0807-0003"})"}}).empty())
      << "extra spaces must find nothing";
}

TEST_P(StoreServerTest, PagesOfAnOrderWithManyEqualValuesNeitherRepeatNorMissRecords) {
  // Deep enough that later pages start from remembered positions, not from the top.
  constexpr int kCourses = 150;
  // Equal stars are ordered by objectId, also descending, so the order has no ties left and each
  // record has exactly one place.
  std::vector<std::pair<int, std::string>> expected;  // (star, objectId), in the order pages must give
  for (int i = 0; i < kCourses; ++i) {
    // Gives 50 courses for each of the stars 0, 1 and 2, so page borders fall inside long runs of
    // equal values.
    const int star = i % 3;
    expected.emplace_back(star, create_course("P-" + std::to_string(i), star));
  }
  // std::greater on the pairs compares star first and then the id byte by byte; both engines must
  // sort ids the same way.
  std::sort(expected.begin(), expected.end(), std::greater<>());

  const auto page_through = [&](int page_size) {
    std::vector<std::pair<int, std::string>> seen;
    for (int skip = 0;; skip += page_size) {
      const json page =
          find({{"order", "-star"}, {"limit", std::to_string(page_size)}, {"skip", std::to_string(skip)}});
      for (const json& course : page)
        seen.emplace_back(course["star"].get<int>(), course["objectId"].get<std::string>());
      // A short page ends the reading. With 150 courses, size 6 gives 25 full pages and then an
      // empty one at skip 150; size 7 gives 21 full pages and then one of 3.
      if (static_cast<int>(page.size()) < page_size) break;
    }
    return seen;
  };
  EXPECT_EQ(page_through(6), expected);
  // The first pass may have left starts behind, so the second checks that pages beginning at them
  // are the same. Size 7 then asks for skips that mostly fall between those of size 6.
  EXPECT_EQ(page_through(6), expected) << "pages read a second time differ";
  EXPECT_EQ(page_through(7), expected) << "pages of another size differ";

  // The course browser's own paging: 6 records from 5 × page, the sixth only shows a next page.
  const json page = find({{"order", "-star"}, {"limit", "6"}, {"skip", "100"}});
  ASSERT_EQ(page.size(), 6u);
  EXPECT_EQ(page[0]["objectId"], expected[100].second);
  EXPECT_EQ(page[5]["objectId"], expected[105].second);
  // A skip equal to the number of records is still a valid query: status 200 with an empty list.
  EXPECT_TRUE(find({{"order", "-star"}, {"limit", "6"}, {"skip", "150"}}).empty());
}

TEST_P(StoreServerTest, DeepPagesFollowARaisedCounterAtOnce) {
  // All stars are equal, so the objectId alone decides the order until one course is raised.
  for (int i = 0; i < 120; ++i) create_course("R-" + std::to_string(i), 1);
  // Positions 99 to 109; reading them also remembers where the deep pages start.
  const json before = find({{"order", "-star"}, {"limit", "11"}, {"skip", "99"}});
  ASSERT_EQ(before.size(), 11u);
  // Position 100 is the second entry of a page that begins at 99. This read uses the same skip as
  // the one after the raise.
  ASSERT_EQ(find({{"order", "-star"}, {"limit", "10"}, {"skip", "100"}})[0]["objectId"],
            before[1]["objectId"]);
  // The course at position 109, below the start of the page at 100, so raising it shifts that
  // start.
  const std::string moved = before[10]["objectId"];

  // Sent without a key, which is allowed for a raise by one.
  ASSERT_EQ(server_->put("/1/classes/OnlineCourse/" + moved, increment("star", 1)).status, 200);

  EXPECT_EQ(find({{"order", "-star"}, {"limit", "1"}})[0]["objectId"], moved);
  // Everything above the raised course moved down by one place.
  const json after = find({{"order", "-star"}, {"limit", "10"}, {"skip", "100"}});
  ASSERT_EQ(after.size(), 10u);
  // The raised course took position 0, so old positions 99 to 108 are now 100 to 109 and after[i]
  // must be before[i]. A start kept from before the raise would put before[1] first instead.
  for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i]["objectId"], before[i]["objectId"]) << i;
}

TEST_P(StoreServerTest, RankingOrdersFloatsAndFiltersThePlayersOwnRecord) {
  // Scores are posted out of order, so the ranking cannot come out right by order of creation.
  const auto score = [&](const std::string& id, double b) {
    const std::string body = json{{"ID", id}, {"Name", "N" + id}, {"ScoreA", 0.0}, {"ScoreB", b}}.dump();
    EXPECT_EQ(server_->post("/1/classes/EndlessHighScore", body, kOwnerKey).status, 201);
  };
  score("0001-0001-0001", 812.3);
  score("0002-0002-0002", 15.5);
  score("0003-0003-0003", 1200.25);
  const auto path = query_path("EndlessHighScore", {{"order", "-ScoreB"}, {"limit", "9"}});
  const json ranking = server_->get(path).body["results"];
  ASSERT_EQ(ranking.size(), 3u);
  // Comparing the printed number shows lost precision: 812.3 stored in single precision would come
  // back with a different tail of digits.
  EXPECT_EQ(ranking[0]["ScoreB"].dump(), "1200.25");
  EXPECT_EQ(ranking[1]["ScoreB"].dump(), "812.3");
  EXPECT_EQ(ranking[2]["Name"], "N0002-0002-0002");

  // Filter and order together: the order must not bring other players' records into the result.
  const json own =
      server_
          ->get(query_path("EndlessHighScore",
                           {{"where", R"({"ID":"0001-0001-0001"})"}, {"order", "-ScoreB"}, {"limit", "9"}}))
          .body["results"];
  ASSERT_EQ(own.size(), 1u);
  EXPECT_EQ(own[0]["ScoreB"].get<double>(), 812.3);
}

TEST_P(StoreServerTest, CreatorUpdatesFieldsAndTheRecordKeepsTheRest) {
  const std::string id = create_course("U-1", 4, 10);
  const json before = get_course(id);
  // Several fields change in one request, three of them to 0. Zero is a value to store like any
  // other: star goes from 4 to 0 rather than staying as it was.
  const Reply reply = server_->put("/1/classes/OnlineCourse/" + id,
                                   R"({"CName":"Renamed","star":0,"play":0,"clear":0,
                                       "UploadTime":{"__type":"Date","iso":"2024-02-29T23:59:59.999Z"}})",
                                   kOwnerKey);
  ASSERT_EQ(reply.status, 200) << reply.body;
  const json after = get_course(id);
  EXPECT_EQ(after["CName"], "Renamed");
  EXPECT_EQ(after["star"], 0);
  EXPECT_EQ(after["UploadTime"]["iso"], "2024-02-29T23:59:59.999Z");
  // Cdata was not in the request, so it must survive the update unchanged.
  EXPECT_EQ(after["Cdata"], before["Cdata"]);
  EXPECT_EQ(after["createdAt"], before["createdAt"]);
  EXPECT_EQ(after["updatedAt"], reply.body["updatedAt"]);
  // These dates have a fixed width, so comparing them as text compares them in time. Equality is
  // allowed because the create and the update may fall in the same millisecond.
  EXPECT_GE(after["updatedAt"].get<std::string>(), before["updatedAt"].get<std::string>());
}

// Counts accepted raises and compares them with the stored value. If two raises read the same old
// number and both wrote back its successor, all 100 could be accepted while play ended below 100.
TEST_P(StoreServerTest, HundredConcurrentRaisesLoseNone) {
  const std::string id = create_course("C-1", 0, 0);
  std::atomic<int> accepted = 0;
  std::vector<std::thread> players;
  for (int i = 0; i < 100; ++i) {
    players.emplace_back([&, i] {
      // Every third player raises with a key of their own, the rest without any key.
      const std::string key = i % 3 == 0 ? "player-key-" + std::to_string(1000000 + i) : "";
      // Threads can share server_ here because send() is const and opens a client of its own for
      // each call.
      const Reply reply = server_->put("/1/classes/OnlineCourse/" + id, increment("play", 1), key);
      if (reply.status == 200) {
        ++accepted;
      } else {
        ADD_FAILURE() << "raise " << i << " answered " << reply.status << " " << reply.body;
      }
    });
  }
  // All threads must be joined before the counts are read, and before the locals they hold by
  // reference go away.
  for (std::thread& player : players) player.join();
  EXPECT_EQ(accepted.load(), 100);
  EXPECT_EQ(get_course(id)["play"], 100);
}

TEST_P(StoreServerTest, OnlyTheCreatorsKeySetsFieldsWhileAnyoneMayRaiseCounters) {
  const std::string id = create_course("K-1", 5, 7);
  const std::string path = "/1/classes/OnlineCourse/" + id;
  const json before = get_course(id);

  // A wrong key answers 403 and a missing one 401, for the same change.
  EXPECT_EQ(server_->put(path, R"({"CName":"Stolen"})", kOtherKey).status, 403);
  EXPECT_EQ(server_->put(path, R"({"CName":"Stolen"})").status, 401);
  EXPECT_EQ(server_->put(path, R"({"star":100})", kOtherKey).status, 403);
  EXPECT_EQ(server_->put(path, increment("star", 50), kOtherKey).status, 403) << "a raise by more than one";
  // The raise of play would be allowed alone, but the request also sets CName, so it is refused as
  // a whole.
  EXPECT_EQ(
      server_->put(path, R"({"play":{"__op":"Increment","amount":1},"CName":"Stolen"})", kOtherKey).status,
      403);
  EXPECT_EQ(server_->post("/1/classes/OnlineCourse", course_body("K-2", 0)).status, 401);
  // Compares the full record, so a partly applied request would show, as would a changed
  // updatedAt.
  EXPECT_EQ(get_course(id), before) << "a refused write changed the record";

  // Lowering by one is open to other keys as well: 5 becomes 4, which also shows that the refused
  // raise by 50 left nothing behind.
  const Reply star = server_->put(path, increment("star", -1), kOtherKey);
  ASSERT_EQ(star.status, 200);
  EXPECT_EQ(star.body["star"], 4);
  // An empty key sends no key header at all. The result is 8 and not 9, so the raise in the
  // refused mixed request was not counted.
  const Reply play = server_->put(path, increment("play", 1), "");
  ASSERT_EQ(play.status, 200);
  EXPECT_EQ(play.body["play"], 8);
  EXPECT_EQ(server_->put(path, R"({"CName":"Mine"})", kOwnerKey).status, 200);
  EXPECT_EQ(get_course(id)["CName"], "Mine");
}

// A raise past either end of the signed 32-bit range leaves the counter at that end instead of
// wrapping round or failing.
TEST_P(StoreServerTest, RaisesSaturateAtTheIntegerBounds) {
  const std::string id = create_course("S-1", 2147483647);
  const std::string path = "/1/classes/OnlineCourse/" + id;
  EXPECT_EQ(server_->put(path, increment("star", 1)).body["star"], 2147483647);
  // Setting the lower bound directly needs the owner's key, since others may only move a counter
  // by one.
  ASSERT_EQ(server_->put(path, R"({"star":-2147483648})", kOwnerKey).status, 200);
  EXPECT_EQ(server_->put(path, increment("star", -1)).body["star"], -2147483648LL);
  EXPECT_EQ(server_->put(path, increment("clear", 1)).body["clear"], 1);
}

TEST_P(StoreServerTest, BadRequestsGetTheirStatusAndAMessageAndChangeNothing) {
  const std::string id = create_course("B-1", 3);
  const std::string record = "/1/classes/OnlineCourse/" + id;
  const json before = get_course(id);
  // One refused request: what names it in a failure message, and status is the exact answer
  // expected.
  struct Case {
    const char* what;
    std::string method;
    std::string path;
    std::string body;
    int status;
  };
  // 71680 bytes of text, enough to pass the size limit, which is checked by its own status 413.
  const std::string big(70 * 1024, 'x');
  // Each entry is wrong in one respect, so its status can be traced to one rule. Some values are
  // near misses: 4294967296 is 2 to the power of 32 and would become 0 if cut to 32 bits, and
  // 2019-02-29 fails because 2019 is no leap year.
  const std::vector<Case> cases{
      {"body over the size limit", "POST", "/1/classes/OnlineCourse", R"({"Cdata":")" + big + "\"}", 413},
      {"unknown class", "POST", "/1/classes/Player", R"({"ID":"x"})", 400},
      {"unknown class in a query", "GET", "/1/classes/_User", "", 400},
      {"unknown field", "PUT", record, R"({"Score":1})", 400},
      {"field set by the server", "PUT", record, R"({"objectId":"AAAAAAAAAA"})", 400},
      {"text where an integer belongs", "PUT", record, R"({"star":"5"})", 400},
      {"fraction where an integer belongs", "PUT", record, R"({"star":1.5})", 400},
      {"integer past 32 bits", "PUT", record, R"({"play":4294967296})", 400},
      {"number where a text belongs", "PUT", record, R"({"CName":5})", 400},
      {"date without its type", "PUT", record, R"({"UploadTime":"2019-05-03T14:37:07.000Z"})", 400},
      {"impossible date", "PUT", record,
       R"({"UploadTime":{"__type":"Date","iso":"2019-02-29T00:00:00.000Z"}})", 400},
      {"increment of a text", "PUT", record, R"({"CName":{"__op":"Increment","amount":1}})", 400},
      {"unknown operation", "PUT", record, R"({"star":{"__op":"Delete"}})", 400},
      {"null value", "PUT", record, R"({"CName":null})", 400},
      {"NUL in a text", "PUT", record, R"({"CName":"a\u0000b"})", 400},
      {"malformed JSON", "PUT", record, R"({"CName":"x")", 400},
      {"body not an object", "PUT", record, R"(["CName"])", 400},
      {"JSON nested too deeply", "PUT", record, std::string(50, '[') + std::string(50, ']'), 400},
      {"two equalities", "GET", query_path("OnlineCourse", {{"where", R"({"CID":"B-1","ID":"B-1"})"}}), "",
       400},
      {"an operator", "GET", query_path("OnlineCourse", {{"where", R"({"star":{"$gt":1}})"}}), "", 400},
      {"an operator on a filter field", "GET",
       query_path("OnlineCourse", {{"where", R"({"CID":{"$ne":"x"}})"}}), "", 400},
      {"equality on a field without an index", "GET",
       query_path("OnlineCourse", {{"where", R"({"Name":"Mox"})"}}), "", 400},
      {"malformed where", "GET", query_path("OnlineCourse", {{"where", R"({"CID":)"}}), "", 400},
      {"where of the wrong type", "GET", query_path("OnlineCourse", {{"where", R"({"CID":5})"}}), "", 400},
      {"limit over 100", "GET", query_path("OnlineCourse", {{"limit", "101"}}), "", 400},
      {"limit not a number", "GET", query_path("OnlineCourse", {{"limit", "6x"}}), "", 400},
      {"negative skip", "GET", query_path("OnlineCourse", {{"skip", "-5"}}), "", 400},
      {"ascending order", "GET", query_path("OnlineCourse", {{"order", "star"}}), "", 400},
      {"two orders", "GET", query_path("OnlineCourse", {{"order", "-star,-play"}}), "", 400},
      {"order without an index", "GET", query_path("OnlineCourse", {{"order", "-clear"}}), "", 400},
      {"unknown parameter", "GET", query_path("OnlineCourse", {{"count", "1"}}), "", 400},
      {"no such record", "PUT", "/1/classes/OnlineCourse/ZZZZZZZZZZ", R"({"CName":"x"})", 404},
      {"record id that cannot exist", "GET", "/1/classes/OnlineCourse/..%2F..", "", 404},
      {"delete", "DELETE", record, "", 405},
  };
  for (const Case& c : cases) {
    // Every case carries the owner's key, so none can be refused for lack of permission before its
    // own rule is reached.
    const Reply reply = server_->send(c.method, c.path, c.body, kOwnerKey);
    EXPECT_EQ(reply.status, c.status) << c.what << ": " << reply.body;
    // contains() is false for a body that is not an object, so a reply that is not JSON fails here
    // instead of throwing at the lookup.
    EXPECT_TRUE(reply.body.contains("error") && reply.body["error"].is_string() &&
                !reply.body["error"].get<std::string>().empty())
        << c.what << " answered without a message: " << reply.body;
  }
  EXPECT_EQ(get_course(id), before);
  // The only course left must be B-1, so the refused POST requests stored nothing.
  EXPECT_EQ(find({}).size(), 1u) << "a refused request created a record";
}

TEST_P(StoreServerTest, RequestsPastTheRateLimitOfAnAddressAre429) {
  // A second server on the same database, started with the low limit, while server_ runs without
  // that option and can look at the records freely.
  StoreProcess limited(database_->location(), {"--rate-limit", "5"});
  std::vector<int> statuses;
  for (int i = 0; i < 20; ++i) statuses.push_back(limited.get("/1/classes/Sousa").status);
  // The first five requests fit into the full bucket and must all succeed.
  EXPECT_EQ(std::count(statuses.begin(), statuses.begin() + 5, 200), 5);
  // The bucket refills at five a second, so a slow machine may see one or two more get through.
  EXPECT_GE(std::count(statuses.begin(), statuses.end(), 429), 8);
  const Reply refused = limited.post("/1/classes/Sousa", R"({"ID":"x","sousa":"Gyro"})", kOwnerKey);
  EXPECT_EQ(refused.status, 429);
  EXPECT_EQ(refused.body["code"], 155);
  // Looked up through the other server, because the limited one could refuse this read too.
  EXPECT_TRUE(server_->get(query_path("Sousa", {})).body["results"].empty())
      << "a throttled create went through";
  // Stopped explicitly because the destructor ignores the result of stop_cleanly().
  EXPECT_TRUE(limited.stop_cleanly());
}

INSTANTIATE_TEST_SUITE_P(Engines, StoreServerTest, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         [](const auto& info) {
                           // Names the engine in the test name, such as
                           // Engines/StoreServerTest.RaisesSaturateAtTheIntegerBounds/Sqlite,
                           // where gtest would otherwise put an index.
                           return info.param == Engine::Sqlite ? "Sqlite" : "Postgres";
                         });

}  // namespace
}  // namespace mox::store::testing
