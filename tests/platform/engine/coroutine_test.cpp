#include "platform/engine/coroutine.h"

#include <gtest/gtest.h>

#include <string>

#include "harness/test_game.h"
#include "platform/engine/engine.h"

// The examples that platform/engine/coroutine.h and docs/engine.md show, word for word
// (tests/docs/engine_doc_test.cpp holds them to that).
mox::Task Blink() {
  for (int i = 0; i < 5; ++i) co_await mox::WaitSeconds(0.1f);
}
mox::TaskOf<int> CountDown(int from) {
  while (from > 0) {
    co_await mox::NextFrame();
    --from;
  }
  co_return 3;
}
mox::Task Chain(bool& ready, int& result) {
  co_await Blink();
  result = co_await CountDown(2);
  co_await mox::Until([&ready] { return ready; });
}

namespace mox {
namespace {

using testing::TempDir;
using testing::TestGame;

// Runs the sequences the tests give it, and sets a flag from Update when asked to.
class Host : public Behaviour {
 public:
  bool setInUpdate = false;
  bool flag = false;
  void Update() override { flag = flag || setInUpdate; }
};

void Register(BehaviourRegistry& r) {
  r.Add<Host>("Host");
}

// A scene with the host "H" and an entity "Other", one frame run.
struct CoroutineWorld {
  TempDir data;
  std::unique_ptr<TestGame> game;
  void Boot() {
    game.reset();
    data.Write("project.json", R"({"firstScene": "A", "fixedStep": 0.02, "maxStepsPerFrame": 5})");
    data.Write("scenes/B.json", R"({"entities": [{"name": "InB"}]})");
    game =
        std::make_unique<TestGame>(testing::TestGameOptions{data.path(), Register, /*registerGame=*/false});
    ASSERT_TRUE(game->LoadSceneJson(R"({"entities": [{"name": "H", "behaviours": [{"type": "Host"}]},
      {"name": "Other"}]})"));
    game->RunFrames(1);
  }
  Host& host() { return *game->Find("H").Get<Host>(); }
  Engine& engine() { return game->engine(); }
};

struct CoroutineTest : ::testing::Test, CoroutineWorld {
  void SetUp() override { Boot(); }
};

Task Finish(Task inner, bool& done) {
  co_await std::move(inner);
  done = true;
}

TEST_F(CoroutineTest, TheExamplesRunThroughTheirWaitsAndTheChildsResultReachesTheParent) {
  bool ready = false, done = false;
  int result = 0;
  host().StartCoroutine(Finish(Chain(ready, result), done));
  game->RunSeconds(0.45, 0.05f);
  EXPECT_EQ(result, 0) << "still blinking";
  game->RunSeconds(0.1, 0.05f);
  game->RunFrames(2, 0.05f);
  EXPECT_EQ(result, 3) << "the count-down's co_return value";
  game->RunFrames(5);
  EXPECT_FALSE(done) << "waiting until it is ready";
  ready = true;
  game->RunFrames(1);
  EXPECT_TRUE(done);
}

TaskOf<std::string> Name(Engine& engine, float wait) {
  if (wait > 0) co_await WaitSeconds(wait);
  co_return engine.ActiveScene() + "!";
}
TaskOf<int> Length(Engine& engine, float wait) {
  const std::string name = co_await Name(engine, wait);
  co_return int(name.size());
}
Task Keep(TaskOf<int> child, int& out) {
  out = co_await std::move(child);
}

struct ResultCase {
  const char* what;
  float wait;
  int framesUntilResult;
};

struct ChildResult : ::testing::TestWithParam<ResultCase>, CoroutineWorld {
  void SetUp() override { Boot(); }
};

TEST_P(ChildResult, ReachesTheParentThroughTwoLevels) {
  const ResultCase& c = GetParam();
  int out = 0;
  host().StartCoroutine(Keep(Length(engine(), c.wait), out));
  for (int i = 0; i < c.framesUntilResult; ++i) {
    EXPECT_EQ(out, 0) << c.what << ", frame " << i;
    game->RunFrames(1, 0.1f);
  }
  EXPECT_EQ(out, 5) << c.what << ": \"Test!\"";
}

INSTANTIATE_TEST_SUITE_P(Waits, ChildResult,
                         ::testing::Values(ResultCase{"a child that never waits", 0, 0},
                                           ResultCase{"a grandchild that waits 0.25 s", 0.25f, 3}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

Task Flag(std::function<bool()> when, bool& done) {
  co_await Until(std::move(when));
  done = true;
}

TEST_F(CoroutineTest, UntilGoesOnAtOnceWhenItHoldsElseInTheSequencePassOfTheFrameWhereItDoes) {
  bool atOnce = false;
  host().StartCoroutine(Flag([] { return true; }, atOnce));
  EXPECT_TRUE(atOnce) << "no frame passes when it holds already";

  bool later = false;
  Host& h = host();
  host().StartCoroutine(Flag([&h] { return h.flag; }, later));
  game->RunFrames(3);
  EXPECT_FALSE(later);
  h.setInUpdate = true;
  game->RunFrames(1);
  EXPECT_TRUE(later) << "tested after Update, in the same frame";
}

Task Hold(bool& destructed) {
  struct Guard {
    bool& flag;
    ~Guard() { flag = true; }
  } guard{destructed};
  while (true) co_await NextFrame();
}
Task Parent(bool& childGone, bool& parentWentOn) {
  co_await Hold(childGone);
  parentWentOn = true;
}

TEST_F(CoroutineTest, DestroyingTheEntityEndsTheWholeChainWithItsLocals) {
  bool childGone = false, parentWentOn = false;
  host().StartCoroutine(Parent(childGone, parentWentOn));
  game->RunFrames(3);
  EXPECT_FALSE(childGone);
  engine().Destroy(game->Find("H"));
  game->RunFrames(1);
  EXPECT_TRUE(childGone);
  EXPECT_FALSE(parentWentOn);
}

// Loads a scene and destroys entities, its own among them, then carries on touching its behaviour.
Task Wrecking(Host& host, int how, int& steps) {
  Engine& engine = host.GetEngine();
  co_await NextFrame();
  engine.Destroy(*engine.Find("Other"));
  engine.Destroy(host.GetEntity());
  bool planned = true;
  if (how == 0) engine.LoadScene("B");
  if (how == 1) planned = engine.LoadSceneNow("B");
  if (how == 2)
    planned = engine.LoadSceneFromJson(nlohmann::json::parse(R"({"entities": [{"name": "InB"}]})"), "B");
  EXPECT_TRUE(planned);
  host.flag = true;
  ++steps;
  co_await WaitSeconds(0.05f);
  ++steps;
}

TEST_F(CoroutineTest, ASequenceMayLoadASceneAndDestroyEntitiesAndGoOnToItsNextWait) {
  for (int how : {0, 1, 2}) {
    SCOPED_TRACE(how == 0 ? "LoadScene" : how == 1 ? "LoadSceneNow" : "LoadSceneFromJson");
    Boot();
    int steps = 0;
    host().StartCoroutine(Wrecking(host(), how, steps));
    game->RunFrames(1);
    EXPECT_EQ(steps, 1) << "it went on to its next wait";
    EXPECT_EQ(engine().ActiveScene(), "B") << "the load happened at the end of the frame";
    EXPECT_NE(engine().Find("InB"), nullptr);
    EXPECT_EQ(engine().Find("Other"), nullptr);
    game->RunFrames(5);
    EXPECT_EQ(steps, 1) << "and ended with its entity";
  }
}

}  // namespace
}  // namespace mox
