#include "platform/engine/engine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "harness/test_game.h"
#include "platform/physics/rigid_body.h"

namespace mox {
namespace {

using testing::TempDir;
using testing::TestGame;

// Writes every moment it sees into the log as "NAME:moment", so tests can read the order back.
class Recorder : public Behaviour {
 public:
  std::string label = "r";
  TemplateRef spawnInUpdate;
  int32_t received = 0;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void Start() override {
    Note("Start");
    StartCoroutine(EveryFrame());
    StartCoroutine(AtEndOfFrame());
  }
  void Update() override {
    Note("Update");
    if (!spawnInUpdate.Empty()) {
      GetEngine().Spawn(spawnInUpdate, {0, 0});
      spawnInUpdate = {};
    }
  }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void OnGUI() override { Note("OnGUI"); }
  void OnSceneLoaded(const std::string& scene) override { Note("Loaded " + scene); }
  void Ping() { Note("Ping"); }
  void Score(int32_t v) { received += v; }

 private:
  Task EveryFrame() {
    while (true) {
      co_await NextFrame();
      Note("NextFrame");
    }
  }
  Task AtEndOfFrame() {
    while (true) {
      co_await EndOfFrame();
      Note("EndOfFrame");
    }
  }
  void Note(const std::string& m) { GetEngine().GetLog().Info(label + ":" + m); }
};

// Counts the resumptions of its sequences; the tests start them by hand.
class Sequencer : public Behaviour {
 public:
  std::vector<double> stamps;
  int finished = 0;
  bool destroyedLocal = false;

  Task Wait(float seconds) {
    co_await WaitSeconds(seconds);
    stamps.push_back(GetEngine().GetTime().time);
    ++finished;
  }
  Task Forever(bool& flag) {
    struct Guard {
      bool& f;
      ~Guard() { f = true; }
    } guard{flag};
    while (true) co_await NextFrame();
  }
};

// A boss that a shot destroys: it leaves its wreck, which looks for the boss when it starts, in the same
// frame. Counts its updates after its destroy was requested.
// The boss's record outlives it: the test reads it after the entity is gone.
struct BossRecord {
  bool hit = false;
  int updatesAfterHit = 0;
};

class Boss : public Behaviour {
 public:
  inline static BossRecord record;
  void Update() override { record.updatesAfterHit += record.hit; }
  void OnTriggerEnter(const Contact& c) override {
    if (!c.CompareTag("Bullet") || record.hit) return;
    record.hit = true;
    GetEngine().Destroy(GetEntity());
    GetEngine().Spawn("Wreck", GetEntity().Position());
  }
};

class Wreck : public Behaviour {
 public:
  std::string found;
  float foundScale = 0;
  long foundInFrame = -1;
  void Start() override {
    Entity* boss = GetEngine().FindWithTag("Enemy");
    if (!boss) return;
    found = boss->Name();
    foundScale = boss->LocalScale().x;
    foundInFrame = GetEngine().GetTime().frameCount;
  }
};

class Scorer : public Behaviour {
 public:
  int32_t total = 0;
  void ScoreUp(int32_t v) { total += v; }
};

class Fields : public Behaviour {
 public:
  int32_t count = 1;
  float speed = 0.5f;
  bool on = false;
  std::string text = "x";
  EntityRef target;
  TemplateRef shot;
  std::vector<int32_t> ints;
  std::vector<std::string> names;
  std::vector<EntityRef> targets;
};

void RegisterTestBehaviours(BehaviourRegistry& r) {
  r.Add<Recorder>("Recorder")
      .Field("label", &Recorder::label)
      .Field("spawnInUpdate", &Recorder::spawnInUpdate)
      .Method("Ping", &Recorder::Ping)
      .Method("ScoreUp", &Recorder::Score);
  r.Add<Sequencer>("Sequencer");
  r.Add<Scorer>("Scorer").Method("ScoreUp", &Scorer::ScoreUp);
  r.Add<Boss>("Boss");
  r.Add<Wreck>("Wreck");
  r.Add<Fields>("Fields")
      .Field("count", &Fields::count)
      .Field("speed", &Fields::speed)
      .Field("on", &Fields::on)
      .Field("text", &Fields::text)
      .Field("target", &Fields::target)
      .Field("shot", &Fields::shot)
      .Field("ints", &Fields::ints)
      .Field("names", &Fields::names)
      .Field("targets", &Fields::targets);
}

// A small data folder of its own, so that these tests do not depend on the game's scenes.
struct EngineFixture : ::testing::Test {
  TempDir data;
  std::unique_ptr<TestGame> game;

  void SetUp() override {
    data.Write("project.json", R"({"firstScene": "A", "fixedStep": 0.02, "maxStepsPerFrame": 5,
      "tags": ["Player", "Enemy", "Bullet"], "layers": {"Default": 0, "Ground": 11}})");
    data.Write("scenes/A.json", R"({"entities": [
      {"name": "Keeper", "survivesLoads": true, "behaviours": [{"type": "Recorder", "fields": {"label": "keep"}}]},
      {"name": "Local", "behaviours": [{"type": "Recorder", "fields": {"label": "local"}}]}]})");
    data.Write("scenes/B.json", R"({"entities": [{"name": "InB", "tag": "Enemy"}]})");
    data.Write("templates/Child.json", R"({"name": "Child", "behaviours": [{"type": "Recorder",
      "fields": {"label": "child"}}]})");
    data.Write("templates/Wreck.json", R"({"name": "Wreck", "behaviours": [{"type": "Wreck"}]})");
    data.Write("templates/Pair.json", R"({"name": "Pair", "behaviours": [{"type": "Fields",
      "fields": {"target": "Inner"}}], "children": [{"name": "Inner", "position": [1, 0]}]})");
    Reset();
  }
  void Reset() {
    game.reset();
    game = std::make_unique<TestGame>(
        testing::TestGameOptions{data.path(), RegisterTestBehaviours, /*registerGame=*/false});
  }
  Engine& engine() { return game->engine(); }
  std::vector<std::string> Lines(const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& l : game->log().Captured())
      if (l.rfind(prefix, 0) == 0) out.push_back(l.substr(prefix.size()));
    return out;
  }
  void ClearLog() { game->log().StartCapture(); }
};

TEST_F(EngineFixture, MomentsOfAFrameRunInTheDocumentedOrder) {
  ASSERT_TRUE(game->LoadSceneJson(R"({"entities": [{"name": "R", "behaviours": [{"type": "Recorder"}]}]})"));
  EXPECT_EQ(Lines("r:"), (std::vector<std::string>{"Awake", "OnEnable", "Loaded Test"}));
  ClearLog();
  game->RunFrames(1, 0.02f);  // exactly one physics step
  EXPECT_EQ(Lines("r:"), (std::vector<std::string>{"Start", "FixedUpdate", "Update", "OnGUI", "EndOfFrame"}));
  ClearLog();
  game->engine().Find("R")->Get<Recorder>()->Invoke("Ping", 0);
  game->RunFrames(1, 0.02f);
  EXPECT_EQ(Lines("r:"),
            (std::vector<std::string>{"FixedUpdate", "Update", "Ping", "NextFrame", "OnGUI", "EndOfFrame"}));
}

TEST_F(EngineFixture, EntitySpawnedInUpdateStartsBeforeItsFirstStepAndUpdate) {
  ASSERT_TRUE(game->LoadSceneJson(R"({"entities": [{"name": "R", "behaviours": [{"type": "Recorder",
    "fields": {"spawnInUpdate": "Child"}}]}]})"));
  game->RunFrames(1, 0.02f);
  EXPECT_EQ(Lines("child:"), (std::vector<std::string>{"Awake", "OnEnable"}));
  ClearLog();
  game->RunFrames(1, 0.02f);
  EXPECT_EQ(Lines("child:"),
            (std::vector<std::string>{"Start", "FixedUpdate", "Update", "OnGUI", "EndOfFrame"}));
}

TEST_F(EngineFixture, DestroyTakesEffectAtEndOfFrameAndAfterItsDelay) {
  ASSERT_TRUE(game->LoadSceneJson(R"({"entities": [{"name": "Now"}, {"name": "Later"},
    {"name": "Parent", "children": [{"name": "Kid"}]}]})"));
  Entity* now = engine().Find("Now");
  EntityRef nowRef = now->Ref();
  EntityRef kidRef = engine().Find("Kid")->Ref();
  engine().Destroy(*now);
  engine().Destroy(*engine().Find("Parent"));
  EXPECT_TRUE(nowRef) << "still there until the end of the frame";
  EXPECT_TRUE(now->IsDestroyed());
  game->RunFrames(1);
  EXPECT_FALSE(nowRef);
  EXPECT_FALSE(kidRef) << "children go with their parent";

  engine().Destroy(*engine().Find("Later"), 0.5f);
  game->RunSeconds(0.45);
  EXPECT_NE(engine().Find("Later"), nullptr);
  game->RunSeconds(0.1);
  EXPECT_EQ(engine().Find("Later"), nullptr);
}

TEST_F(EngineFixture, DelayedCallsRunOncePerRequestAndDieWithTheEntity) {
  ASSERT_TRUE(game->LoadSceneJson(R"({"entities": [{"name": "A", "behaviours": [{"type": "Recorder",
    "fields": {"label": "a"}}]}, {"name": "B", "behaviours": [{"type": "Recorder", "fields": {"label": "b"}}]},
    {"name": "C", "behaviours": [{"type": "Recorder", "fields": {"label": "c"}}]}]})"));
  auto* a = engine().Find("A")->Get<Recorder>();
  a->Invoke("Ping", 0.5f);
  a->Invoke("Ping", 0.5f);
  engine().Find("B")->Get<Recorder>()->Invoke("Ping", 0.5f);
  engine().Find("C")->Get<Recorder>()->Invoke("Ping", 0.5f);
  engine().Find("C")->Get<Recorder>()->CancelInvoke();
  game->RunSeconds(0.4);
  EXPECT_TRUE(Lines("a:Ping").empty());
  engine().Destroy(*engine().Find("B"));
  game->RunSeconds(0.2);
  auto pings = [&](const std::string& who) {
    auto all = Lines(who + ":");
    return std::count(all.begin(), all.end(), "Ping");
  };
  EXPECT_EQ(pings("a"), 2);
  EXPECT_EQ(pings("b"), 0);
  EXPECT_EQ(pings("c"), 0);
  a->Invoke("NoSuchMethod", 0);
  EXPECT_TRUE(game->log().Contains("no method \"NoSuchMethod\""));
}

TEST_F(EngineFixture, TimedSequencesWaitTheirTimeRunSideBySideAndStopWithTheirEntity) {
  ASSERT_TRUE(game->LoadSceneJson(R"({"entities": [{"name": "S", "behaviours": [{"type": "Sequencer"}]},
    {"name": "Gone", "behaviours": [{"type": "Sequencer"}]}, {"name": "Off", "behaviours": [{"type": "Sequencer"}]}]})"));
  game->RunFrames(1, 0.1f);
  auto* s = engine().Find("S")->Get<Sequencer>();
  const double t0 = engine().GetTime().time;
  s->StartCoroutine(s->Wait(0.3f));
  s->StartCoroutine(s->Wait(0.3f));
  s->StartCoroutine(s->Wait(0));
  game->RunFrames(1, 0.1f);
  EXPECT_EQ(s->finished, 1) << "a zero wait still waits for the next frame, and only that one finishes";
  game->RunFrames(2, 0.1f);
  EXPECT_EQ(s->finished, 3) << "both 0.3 s waits resume in the same frame";
  for (size_t i = 1; i < s->stamps.size(); ++i) EXPECT_NEAR(s->stamps[i] - t0, 0.3, 1e-6);

  bool gone = false, off = false;
  auto* g = engine().Find("Gone")->Get<Sequencer>();
  auto* o = engine().Find("Off")->Get<Sequencer>();
  g->StartCoroutine(g->Forever(gone));
  o->StartCoroutine(o->Forever(off));
  game->RunFrames(2);
  EXPECT_FALSE(gone);
  engine().Destroy(g->GetEntity());
  engine().Find("Off")->SetActive(false);
  game->RunFrames(2);
  EXPECT_TRUE(gone) << "the sequence's frame is destroyed with its entity";
  EXPECT_TRUE(off) << "deactivating the entity stops its sequences";
}

TEST_F(EngineFixture, MessagesReachEveryBehaviourThatTakesThemAndAreIgnoredElsewhere) {
  ASSERT_TRUE(game->LoadSceneJson(R"({"entities": [{"name": "Score", "behaviours": [{"type": "Scorer"},
    {"type": "Recorder"}, {"type": "Fields"}]}]})"));
  Entity& e = game->Find("Score");
  e.SendMessage("ScoreUp", 300);
  e.SendMessage("NobodyTakesThis", 1);
  EXPECT_EQ(e.Get<Scorer>()->total, 300);
  EXPECT_EQ(e.Get<Recorder>()->received, 300);
}

struct LifeStep {
  const char* what;
  std::function<void(Engine&)> act;
  std::vector<std::string> lines;  // what the panel's behaviour notes, from the act to the end of a frame
};

TEST_F(EngineFixture, EnableAndDisableComeEachTimeABehaviourStartsOrStopsBeingActiveAndEnabled) {
  ASSERT_TRUE(game->LoadSceneJson(R"({"entities": [{"name": "Root", "children": [{"name": "Panel",
    "behaviours": [{"type": "Recorder", "fields": {"label": "p"}}]}]}]})"));
  EXPECT_EQ(Lines("p:"), (std::vector<std::string>{"Awake", "OnEnable", "Loaded Test"}));
  game->RunFrames(1);
  auto panel = [](Engine& e) { return e.AllEntities()[1]; };
  auto recorder = [&](Engine& e) { return panel(e)->Get<Recorder>(); };
  const std::vector<std::string> frame{"Update", "NextFrame", "OnGUI", "EndOfFrame"};
  const std::vector<LifeStep> steps{
      {"deactivated", [&](Engine& e) { panel(e)->SetActive(false); }, {"OnDisable"}},
      {"activated again: its sequences had stopped",
       [&](Engine& e) { panel(e)->SetActive(true); },
       {"OnEnable", "Update", "OnGUI"}},
      {"its parent deactivated", [](Engine& e) { e.Find("Root")->SetActive(false); }, {"OnDisable"}},
      {"disabled while inactive", [&](Engine& e) { recorder(e)->SetEnabled(false); }, {}},
      {"its parent activated while it is disabled",
       [](Engine& e) { e.AllEntities()[0]->SetActive(true); },
       {}},
      {"enabled", [&](Engine& e) { recorder(e)->SetEnabled(true); }, {"OnEnable", "Update", "OnGUI"}},
      {"disabled", [&](Engine& e) { recorder(e)->SetEnabled(false); }, {"OnDisable"}},
      {"enabled, then destroyed",
       [&](Engine& e) {
         recorder(e)->SetEnabled(true);
         e.Destroy(*panel(e));
       },
       {"OnEnable", "OnDisable"}},
  };
  for (const LifeStep& step : steps) {
    ClearLog();
    step.act(engine());
    game->RunFrames(1, 0.005f);
    EXPECT_EQ(Lines("p:"), step.lines) << step.what;
  }
}

TEST_F(EngineFixture, ASceneLoadDisablesWhatItRemovesButNotWhatSurvives) {
  ASSERT_TRUE(game->LoadScene("A"));
  game->RunFrames(1, 0.02f);
  ClearLog();
  engine().LoadScene("B");
  game->RunFrames(1, 0.005f);
  EXPECT_EQ(Lines("local:"),
            (std::vector<std::string>{"Update", "NextFrame", "OnGUI", "EndOfFrame", "OnDisable"}));
  auto kept = Lines("keep:");
  EXPECT_EQ(std::count(kept.begin(), kept.end(), "OnDisable"), 0);
}

TEST_F(EngineFixture, ADestroyedBossIsFoundInItsFrameWithItsComponentsAndGoneInTheNext) {
  ASSERT_TRUE(game->LoadSceneJson(R"({"entities": [
    {"name": "Boss", "tag": "Enemy", "scale": [-1, 1], "behaviours": [{"type": "Boss"}],
     "colliders": [{"shape": "box", "size": [2, 2], "trigger": true}]},
    {"name": "Shot", "tag": "Bullet", "position": [0, 3], "body": {"velocity": [0, -10]},
     "colliders": [{"shape": "circle", "radius": 0.2}]}]})"));
  Boss::record = BossRecord{};
  ASSERT_TRUE(game->RunUntil([&] { return Boss::record.hit; }, 1, 0.02f));
  Entity* wreck = engine().Find("Wreck");
  ASSERT_NE(wreck, nullptr);
  const Wreck& w = *wreck->Get<Wreck>();
  EXPECT_EQ(w.found, "Boss") << "the beaten boss is still there when its wreck starts";
  EXPECT_EQ(w.foundScale, -1) << "and its transform is readable";
  EXPECT_EQ(w.foundInFrame, engine().GetTime().frameCount) << "in the frame of the hit";
  EXPECT_EQ(Boss::record.updatesAfterHit, 0) << "no Update after the destroy was requested";
  game->RunFrames(1);
  EXPECT_EQ(engine().FindWithTag("Enemy"), nullptr) << "gone in the next frame";
  EXPECT_EQ(engine().Find("Boss"), nullptr);
}

TEST_F(EngineFixture, FindPrefersAnEntityThatIsNotDestroyedOverOneThatIs) {
  ASSERT_TRUE(game->LoadSceneJson(R"({"entities": [{"name": "12,3", "tag": "Enemy"}]})"));
  Entity& old = game->Find("12,3");
  engine().Destroy(old);
  EXPECT_EQ(engine().Find("12,3"), &old) << "destroyed, still there";
  Entity& fresh = engine().CreateEntity("12,3");
  fresh.SetTag("Enemy");
  EXPECT_EQ(engine().Find("12,3"), &fresh);
  EXPECT_EQ(engine().FindWithTag("Enemy"), &fresh);
  EXPECT_EQ(engine().FindAllWithTag("Enemy").size(), 2u) << "all of them, until the end of the frame";
  game->RunFrames(1);
  EXPECT_EQ(engine().FindAllWithTag("Enemy"), std::vector<Entity*>{&fresh});
}

TEST_F(EngineFixture, MessagesAreNotDeliveredToInactiveEntities) {
  ASSERT_TRUE(game->LoadSceneJson(R"({"entities": [{"name": "Parent", "children": [{"name": "Score",
    "behaviours": [{"type": "Scorer"}]}]}]})"));
  Entity& score = game->Find("Score");
  Scorer& scorer = *score.Get<Scorer>();
  score.SendMessage("ScoreUp", 10);
  score.SetActive(false);
  score.SendMessage("ScoreUp", 100);
  score.SetActive(true);
  game->Find("Parent").SetActive(false);
  score.SendMessage("ScoreUp", 1000);
  EXPECT_EQ(scorer.total, 10);
}

TEST_F(EngineFixture, TimeScaleZeroHoldsPhysicsStepsAndScaledWaitsButNotUpdates) {
  ASSERT_TRUE(game->LoadSceneJson(R"({"entities": [{"name": "R", "behaviours": [{"type": "Recorder"},
    {"type": "Sequencer"}]}]})"));
  game->RunFrames(1);
  auto* s = game->Find("R").Get<Sequencer>();
  s->StartCoroutine(s->Wait(0.1f));
  engine().GetTime().timeScale = 0;
  ClearLog();
  game->RunSeconds(1);
  auto lines = Lines("r:");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "FixedUpdate"), 0);
  EXPECT_GE(std::count(lines.begin(), lines.end(), "Update"), 59);
  EXPECT_EQ(s->finished, 0);
  engine().GetTime().timeScale = 1;
  game->RunSeconds(0.2);
  EXPECT_EQ(s->finished, 1);
}

TEST_F(EngineFixture, ASceneLoadedAfterAnotherStepsItsPhysicsOnTheSameFramesAsWhenLoadedFirst) {
  data.Write("project.json", R"({"firstScene": "A", "fixedStep": 0.02, "maxStepsPerFrame": 8,
    "layers": {"Default": 0}})");
  Reset();
  const std::string scene = R"({"entities": [{"name": "R", "behaviours": [{"type": "Recorder"}]}]})";
  auto stepsPerFrame = [&] {
    std::vector<long> steps;
    for (int i = 0; i < 3; ++i) {
      ClearLog();
      game->RunFrames(1, 1.0f / 60.0f);
      const auto lines = Lines("r:");
      steps.push_back(std::count(lines.begin(), lines.end(), "FixedUpdate"));
    }
    return steps;
  };
  ASSERT_TRUE(game->LoadSceneJson(scene, "A"));
  const auto first = stepsPerFrame();
  ASSERT_TRUE(game->LoadSceneJson(scene, "A"));
  game->RunFrames(1, 1.0f / 60.0f);  // leaves two thirds of a step over
  ASSERT_TRUE(game->LoadSceneJson(scene, "B"));
  EXPECT_EQ(stepsPerFrame(), first);
  EXPECT_EQ(first, (std::vector<long>{0, 1, 1}));
}

TEST_F(EngineFixture, LongFramesRunSeveralPhysicsStepsUpToTheCap) {
  ASSERT_TRUE(game->LoadSceneJson(R"({"entities": [{"name": "R", "behaviours": [{"type": "Recorder"}]}]})"));
  game->RunFrames(1, 0.001f);
  auto steps = [&](float frame) {
    ClearLog();
    game->RunFrames(1, frame);
    auto lines = Lines("r:");
    return std::count(lines.begin(), lines.end(), "FixedUpdate");
  };
  EXPECT_EQ(steps(0.06f), 3);
  EXPECT_EQ(steps(10.0f), 5) << "a stalled frame must not spiral";
  EXPECT_EQ(steps(0.02f), 1) << "the dropped time is not made up later";
}

TEST_F(EngineFixture, ALongFrameAdvancesPhysicsTimersAndWaitsByTheSameCappedTime) {
  data.Write("project.json", R"({"firstScene": "A", "fixedStep": 0.02, "maxStepsPerFrame": 8,
    "layers": {"Default": 0}})");
  Reset();
  ASSERT_TRUE(game->LoadSceneJson(R"({"entities": [{"name": "Faller", "body": {},
    "colliders": [{"shape": "circle"}], "behaviours": [{"type": "Recorder"}, {"type": "Sequencer"}]},
    {"name": "Late", "behaviours": [{"type": "Recorder", "fields": {"label": "late"}}]}]})"));
  game->RunFrames(1, 0.02f);
  Entity& faller = game->Find("Faller");
  auto* s = faller.Get<Sequencer>();
  s->StartCoroutine(s->Wait(0.16f));
  faller.Get<Recorder>()->Invoke("Ping", 0.15f);
  game->Find("Late").Get<Recorder>()->Invoke("Ping", 0.17f);
  const double clock = engine().GetTime().time, wall = engine().GetTime().unscaledTime;
  const float v0 = faller.Component<RigidBody>()->Velocity().y;
  ClearLog();
  game->RunFrames(1, 0.5f);  // a hitch
  const auto lines = Lines("r:");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "FixedUpdate"), 8) << "physics: 8 steps of 0.02 s";
  EXPECT_NEAR(faller.Component<RigidBody>()->Velocity().y - v0, -9.81f * 0.16f, 1e-3f);
  EXPECT_NEAR(engine().GetTime().time - clock, 0.16, 1e-6) << "the clock went on by as much";
  EXPECT_NEAR(engine().GetTime().deltaTime, 0.16f, 1e-6f);
  EXPECT_NEAR(engine().GetTime().unscaledTime - wall, 0.5, 1e-6) << "real time is real time";
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Ping"), 1) << "a call due within the 0.16 s ran";
  EXPECT_TRUE(Lines("late:Ping").empty()) << "one due after them did not";
  EXPECT_EQ(s->finished, 1) << "and so did a 0.16 s wait";
  ClearLog();
  game->RunFrames(1, 0.02f);
  const auto next = Lines("r:");
  EXPECT_EQ(std::count(next.begin(), next.end(), "FixedUpdate"), 1) << "nothing is made up afterwards";
}

TEST_F(EngineFixture, SceneLoadsByNameAtEndOfFrameKeepingSurvivors) {
  ASSERT_TRUE(game->LoadScene("A"));
  EXPECT_EQ(engine().ActiveScene(), "A");
  engine().LoadScene("B");
  EXPECT_NE(engine().Find("Local"), nullptr) << "nothing changes before the end of the frame";
  game->RunFrames(1);
  EXPECT_EQ(engine().ActiveScene(), "B");
  EXPECT_EQ(engine().Find("Local"), nullptr);
  ASSERT_NE(engine().Find("Keeper"), nullptr);
  EXPECT_NE(engine().FindWithTag("Enemy"), nullptr);
  EXPECT_EQ(Lines("keep:Loaded ").back(), "B");

  engine().LoadScene("NoSuchScene");
  game->RunFrames(1);
  EXPECT_EQ(engine().ActiveScene(), "B");
  EXPECT_TRUE(game->log().Contains("no scene named \"NoSuchScene\""));
}

TEST_F(EngineFixture, AsyncLoadReportsProgressThenActivates) {
  ASSERT_TRUE(game->LoadScene("A"));
  auto op = engine().LoadSceneAsync("B");
  EXPECT_FALSE(op->done);
  EXPECT_LT(op->progress, 1.0f);
  // The plan is made on a worker: give it real time, whatever the machine's load.
  auto settled = [](const auto& operation) {
    return [&operation] {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      return operation->done;
    };
  };
  ASSERT_TRUE(game->RunUntil(settled(op), 60));
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_FALSE(op->failed);
  EXPECT_EQ(engine().ActiveScene(), "B");
  EXPECT_NE(engine().Find("Keeper"), nullptr);

  auto bad = engine().LoadSceneAsync("Missing");
  ASSERT_TRUE(game->RunUntil(settled(bad), 60));
  EXPECT_TRUE(bad->failed);
  EXPECT_EQ(engine().ActiveScene(), "B");
}

TEST_F(EngineFixture, FieldsComeFromDataAndReferencesResolveToTheSpawnedCopy) {
  ASSERT_TRUE(game->LoadSceneJson(R"({"entities": [
    {"name": "F", "behaviours": [{"type": "Fields", "fields": {"count": 7, "speed": 2.5, "on": true, "text": "モックス",
      "target": "T", "shot": "Child", "ints": [1, 2], "names": ["a"], "targets": ["T", "F"]}}]},
    {"name": "T", "position": [3, 4]}]})"));
  auto* f = game->Find("F").Get<Fields>();
  EXPECT_EQ(f->count, 7);
  EXPECT_FLOAT_EQ(f->speed, 2.5f);
  EXPECT_TRUE(f->on);
  EXPECT_EQ(f->text, "モックス");
  ASSERT_TRUE(f->target);
  EXPECT_EQ(f->target->Name(), "T");
  ASSERT_EQ(f->targets.size(), 2u);
  EXPECT_EQ(f->targets[1]->Name(), "F");
  EXPECT_EQ(f->ints, (std::vector<int32_t>{1, 2}));

  Entity* a = engine().Spawn("Pair", {10, 0}, 0);
  Entity* b = engine().Spawn("Pair", {20, 0}, 0);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->Get<Fields>()->target.Get(), a->FindChild("Inner"));
  EXPECT_EQ(b->Get<Fields>()->target.Get(), b->FindChild("Inner"));
  EXPECT_FLOAT_EQ(b->FindChild("Inner")->Position().x, 21);
}

TEST_F(EngineFixture, TransformsComposeThroughParents) {
  Entity& parent = engine().CreateEntity("P");
  Entity& child = engine().CreateEntity("C");
  parent.SetPosition({10, 0});
  parent.SetLocalScale({-1, 1});
  child.SetParent(&parent, false);
  child.SetLocalPosition({2, 1});
  EXPECT_EQ(child.Position(), (Vec2{8, 1})) << "negative scale mirrors the child's offset";
  parent.SetPosition({20, 5});
  EXPECT_EQ(child.Position(), (Vec2{18, 6}));
  child.SetParent(nullptr);
  EXPECT_EQ(child.Position(), (Vec2{18, 6})) << "unparenting keeps the world position";
}

TEST_F(EngineFixture, InactiveEntitiesWakeWhenFirstActivated) {
  ASSERT_TRUE(game->LoadSceneJson(R"({"entities": [{"name": "Off", "active": false,
    "behaviours": [{"type": "Recorder", "fields": {"label": "off"}}]}]})"));
  game->RunFrames(2);
  EXPECT_TRUE(Lines("off:").empty());
  EXPECT_EQ(engine().Find("Off"), nullptr) << "find by name sees active entities only";
  engine().AllEntities().front()->SetActive(true);
  game->RunFrames(1);
  auto lines = Lines("off:");
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Awake");
  EXPECT_EQ(lines[1], "OnEnable");
  EXPECT_EQ(lines[2], "Start");
}

}  // namespace
}  // namespace mox
