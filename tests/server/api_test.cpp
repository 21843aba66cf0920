// The REST handling without sockets, as a fuzzer drives it.
#include "server/store/api.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>
#include <set>

#include "store_classes.h"
#include "store_process.h"

namespace mox::store {
namespace {

using testing::TempDir;

constexpr std::string_view kKey = "api-test-key-0123456789";

// Owns its strings, so the fuzz loop can copy a seed and damage the copy while the original stays
// intact.
struct Seed {
  std::string method;
  std::string path;
  std::vector<std::pair<std::string, std::string>> params;
  std::string body;
};

class ApiTest : public ::testing::Test {
 protected:
  ApiTest() : store_(testing::open_store((dir_.path() / "store.db").string(), {.connections = 2})) {}

  ApiResponse call(const Seed& seed, std::string_view client = "10.0.0.1") {
    return api_.handle(ApiRequest{.method = seed.method,
                                  .path = seed.path,
                                  .params = seed.params,
                                  .key = kKey,
                                  .body = seed.body,
                                  .client = client});
  }

  TempDir dir_;
  std::unique_ptr<RecordStore> store_;
  Api api_{*store_, {.max_body_bytes = 4096, .requests_per_second = 0, .counter_changes_per_minute = 0}};
};

TEST_F(ApiTest, MutatedRequestsNeverFailInternallyAndAlwaysAnswerJson) {
  // A real record is created first so that the seeds naming its id reach the code for existing
  // objects, not just the answer for a missing one.
  const ApiResponse created = call({"POST",
                                    "/1/classes/OnlineCourse",
                                    {},
                                    R"({"CID":"1-0001","ID":"1","star":1,"play":2,"Cdata":"0012",
                                        "UploadTime":{"__type":"Date","iso":"2020-01-02T03:04:05.678Z"}})"});
  ASSERT_EQ(created.status, 201) << created.body;
  const std::string id = nlohmann::json::parse(created.body)["objectId"];
  // The seeds are well-formed requests. Small damage to them gets further into the handling than
  // random bytes would, which mostly fail at the first parse.
  const std::vector<Seed> seeds{
      {"GET",
       "/1/classes/OnlineCourse",
       {{"where", R"({"CID":"1-0001"})"}, {"limit", "6"}, {"skip", "70"}},
       ""},
      {"GET", "/1/classes/OnlineCourse", {{"order", "-UploadTime"}, {"limit", "6"}}, ""},
      {"GET", "/1/classes/EndlessHighScore", {{"where", R"({"ID":"x"})"}, {"order", "-ScoreC"}}, ""},
      {"GET", "/1/classes/OnlineCourse/" + id, {}, ""},
      {"PUT", "/1/classes/OnlineCourse/" + id, {}, R"({"star":{"__op":"Increment","amount":1}})"},
      {"PUT",
       "/1/classes/OnlineCourse/" + id,
       {},
       R"({"CName":"x","UploadTime":{"__type":"Date","iso":"2021-01-01T00:00:00.000Z"}})"},
      {"POST", "/1/classes/EndlessHighScore", {}, R"({"ID":"x","Name":"y","ScoreA":812.3,"ScoreB":0})"},
      {"POST", "/1/classes/Sousa", {}, R"({"ID":"x","sousa":"Gyro"})"},
  };
  static constexpr char kTricky[] = {'{', '}', '[',  ']',    '"',    '\\',   ':', ',', '-', '0', '9',
                                     'e', '.', '\0', '\x7f', '\xc3', '\xff', ' ', '$', '/', 'u', 'n'};
  // The fixed seed repeats the same sequence on each run with the same standard library, so a
  // failing request can be produced again.
  std::mt19937 random(20240229);
  const auto mutate = [&](std::string& text) {
    const int edits = std::uniform_int_distribution<int>(1, 4)(random);
    for (int e = 0; e < edits; ++e) {
      // The position may equal the length, so an insertion can also append. Replacing and erasing
      // skip that position, and resize cuts the text off there. For a text of 3 characters it
      // ranges from 0 to 3; an empty text can only grow.
      const std::size_t at = text.empty() ? 0 : random() % (text.size() + 1);
      const char c = kTricky[random() % sizeof kTricky];
      switch (random() % 4) {
        case 0:
          text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), c);
          break;
        case 1:
          if (at < text.size()) text[at] = c;
          break;
        case 2:
          text.resize(at);
          break;
        default:
          if (at < text.size()) text.erase(at, 1);
      }
    }
  };
  // Any other status fails the test, 500 above all.
  static const std::set<int> kExpected{200, 201, 400, 401, 403, 404, 405, 413};
  for (int i = 0; i < 4000; ++i) {
    Seed request = seeds[random() % seeds.size()];
    switch (random() % 3) {
      case 0:
        mutate(request.body);
        break;
      case 1:
        // Seeds without parameters have their body mutated instead. With parameters, about one
        // mutation in four hits the name and the rest hit the value.
        if (!request.params.empty()) {
          auto& param = request.params[random() % request.params.size()];
          mutate(random() % 4 == 0 ? param.first : param.second);
        } else {
          mutate(request.body);
        }
        break;
      default:
        mutate(request.path);
    }
    const ApiResponse response = call(request);
    ASSERT_TRUE(kExpected.contains(response.status))
        << response.status << " " << response.body << " for " << request.method << " " << request.path << " "
        << request.body;
    // With exceptions turned off, a parse error gives a discarded value, so the assertion below
    // can report the request that caused it.
    const auto json = nlohmann::json::parse(response.body, nullptr, false);
    ASSERT_FALSE(json.is_discarded()) << "not JSON: " << response.body << " for " << request.method << " "
                                      << request.path << " " << request.body;
    if (response.status >= 400) {
      ASSERT_TRUE(json.contains("error")) << response.body;
    }
  }
}

TEST_F(ApiTest, EachAddressHasARateLimitOfItsOwn) {
  // A separate Api on the same store, because the fixture's own has no rate limit.
  Api limited(*store_, {.max_body_bytes = 4096, .requests_per_second = 3});
  const Seed query{"GET", "/1/classes/Sousa", {}, ""};
  const auto status = [&](std::string_view client) {
    return limited
        .handle(ApiRequest{.method = query.method,
                           .path = query.path,
                           .params = query.params,
                           .key = {},
                           .body = {},
                           .client = client})
        .status;
  };
  for (int i = 0; i < 3; ++i) EXPECT_EQ(status("192.0.2.1"), 200);
  // The fourth request follows the three allowed ones at once, so it exceeds the limit of 3 per
  // second. The two other clients below must still be answered, as each has its own count.
  EXPECT_EQ(status("192.0.2.1"), 429);
  EXPECT_EQ(status("192.0.2.2"), 200) << "one busy address throttled another";
  EXPECT_EQ(status("2001:db8::1"), 200);
}

TEST_F(ApiTest, OversizedBodyIs413EvenWithoutTheTransportsLimit) {
  const ApiResponse response =
      call({"POST", "/1/classes/Sousa", {}, R"({"ID":")" + std::string(5000, 'x') + "\"}"});
  EXPECT_EQ(response.status, 413);
  // The 5000-character value exceeds the 4096-byte limit by itself. The empty result shows that
  // the refused body left no record behind.
  EXPECT_EQ(call({"GET", "/1/classes/Sousa", {}, ""}).body, R"({"results":[]})");
}

}  // namespace
}  // namespace mox::store
