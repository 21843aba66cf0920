// The four boss arenas as the game ships them: each boss beaten by shots on NORMAL leads on to the right
// scene, through its gate and door or through the level clear 7 s after its end.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "core/call_stage1_script.h"
#include "core/save_keys.h"
#include "enemies/arrai_hontai_script.h"
#include "enemies/array_arm_script.h"
#include "enemies/boss_exit_sign.h"
#include "enemies/l5_boss_body.h"
#include "enemies/orange_dragon_call.h"
#include "harness/test_game.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "platform/render/text_mesh.h"
#include "player/life_script.h"

namespace {

using mox::testing::TempDir;
using mox::testing::TestGame;

struct ArenaFixture : ::testing::Test {
  TempDir data;
  std::unique_ptr<TestGame> game;
  void SetUp() override {
    mox::testing::CopyGameData(data, {"L29", "L310", "Level5", "Level6"});
    game = std::make_unique<TestGame>(data.path());
  }
  mox::Engine& engine() { return game->engine(); }
  mox::Entity& Mox() { return game->Find("Mox"); }
  void Enter(const char* scene) {
    game->store().SetInt(save_keys::kLevel, 1);
    game->log().StartCapture();
    ASSERT_TRUE(game->LoadScene(scene)) << ::testing::PrintToString(game->log().Captured());
    game->RunSeconds(0.5);
    // Out of the fight's reach on top of the left wall, so that only the boss's end is measured.
    Mox().SetPosition({0, 5.6f});
  }
  void Play(const std::string& text) {
    std::istringstream in(text);
    mox::DataErrors errors;
    auto script = mox::InputScript::Parse(in, "arena test", errors);
    ASSERT_TRUE(script);
    engine().System<mox::Input>()->Play(*script);
  }
  // Shoots NAME (with its collider's OFFSET) every INTERVAL seconds until DONE holds.
  bool ShootUntil(const char* name, mox::Vec2 offset, double interval, const std::function<bool()>& done,
                  double maxSeconds) {
    const double until = engine().GetTime().time + maxSeconds;
    while (!done()) {
      if (engine().GetTime().time > until) return false;
      if (auto* boss = engine().Find(name)) engine().Spawn("Shot", boss->Position() + offset);
      game->RunSeconds(interval);
    }
    return true;
  }
  // Shoots every arm the arm boss thrusts until the body breaks.
  bool ShootArmsUntilBroken() {
    return game->RunUntil(
        [&] {
          for (auto* e : engine().AllEntities()) {
            auto* arm = e->Get<ArrayArmScript>();
            if (arm && !arm->BYE && !e->IsDestroyed())
              engine().Spawn("Shot", e->Position() + (arm->Hand ? mox::Vec2{0, -3} : mox::Vec2{0, -2.2f}));
          }
          return ArraiHontaiScript::BOSSbreak;
        },
        60);
  }
  // Walks Mox right down from the wall to the door at X and holds up there.
  void WalkToDoor(float x) {
    Play("0 axis Horizontal 1\n");
    ASSERT_TRUE(game->RunUntil([&] { return Mox().Position().x > x - 0.3f; }, 15));
    Play("0 axis Horizontal 0\n0 axis Vertical 1\n");
  }
};

TEST_F(ArenaFixture, ArmBossBeatenOpensTheGateOfL27AndItsDoorLeadsToL29) {
  Enter("L27");
  ASSERT_EQ(engine().FindWithTag("Enemy")->Name(), "ArmBoss");
  ASSERT_TRUE(ShootArmsUntilBroken()) << "ten arm hits break it";
  game->RunFrames(2);
  EXPECT_EQ(engine().Find("BossGate0"), nullptr);
  WalkToDoor(35);
  EXPECT_TRUE(game->RunUntil([&] { return engine().ActiveScene() == "L29"; }, 2));
}

TEST_F(ArenaFixture, LevelThreeBossBeatenOpensTheGateOfL39AndItsDoorLeadsToL310) {
  Enter("L39");
  ASSERT_TRUE(ShootUntil(
      "Boss3", {0, 0}, 0.3, [&] { return engine().Find("Boss3") == nullptr; }, 20));
  EXPECT_EQ(engine().Find("BossGate0"), nullptr);
  WalkToDoor(35);
  EXPECT_TRUE(game->RunUntil([&] { return engine().ActiveScene() == "L310"; }, 2));
}

TEST_F(ArenaFixture, RunnerBeatenInL444LeavesTheDragonWhoseArrivalLoadsLevel5SevenSecondsLater) {
  Enter("L444");
  ASSERT_TRUE(ShootUntil(
      "Boss4", {0, 1}, 0.1, [&] { return engine().Find("Boss4Wreck") != nullptr; }, 20));
  ASSERT_TRUE(game->RunUntil([] { return OrangeDragonCall::BOSSbreak; }, 12));
  const double dragon = engine().GetTime().time;
  ASSERT_TRUE(game->RunUntil([&] { return engine().ActiveScene() == "Level5"; }, 9));
  EXPECT_NEAR(engine().GetTime().time - dragon, 7, 0.1);
}

TEST_F(ArenaFixture, LastBossBrokenInL51LoadsLevel6SevenSecondsLater) {
  Enter("L51");
  ASSERT_TRUE(ShootUntil(
      "Boss5", {0, 0}, 0.1, [] { return L5Boss本体::BOSSbreak; }, 20));
  const double broke = engine().GetTime().time;
  ASSERT_TRUE(game->RunUntil([&] { return engine().ActiveScene() == "Level6"; }, 9));
  EXPECT_NEAR(engine().GetTime().time - broke, 7, 0.1);
}

TEST_F(ArenaFixture, PlayerWhoWalksUpAndKeepsShootingBeatsTheLastBossOnNormal) {
  game->store().SetInt(save_keys::kLevel, 1);
  ASSERT_TRUE(game->LoadScene("L51"));
  std::string script = "0.5 axis Horizontal 1\n3 axis Horizontal 0\n";
  for (int i = 0; i < 150; ++i) script += "+0.2 tap Attack\n";
  Play(script);
  ASSERT_TRUE(game->RunUntil([] { return L5Boss本体::BOSSbreak; }, 35))
      << "shots from where Mox stands reach it";
  EXPECT_TRUE(game->RunUntil([&] { return engine().ActiveScene() == "Level6"; }, 8));
}

TEST_F(ArenaFixture, ExitSignIsDarkDuringTheFightAndStaysLitAfterTheBossFalls) {
  struct Case {
    const char* scene;
    std::function<bool()> beat;
  };
  const Case cases[] = {{"L27", [&] { return ShootArmsUntilBroken(); }},
                        {"L39", [&] {
                           return ShootUntil(
                               "Boss3", {0, 0}, 0.3, [&] { return engine().Find("Boss3") == nullptr; }, 20);
                         }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    Enter(c.scene);
    auto* sign = engine().Find("ExitSign");
    ASSERT_NE(sign, nullptr) << "nothing says where the way out is";
    EXPECT_FALSE(sign->Get<BossExitSign>()->Lit()) << "lit before the fight is won";
    ASSERT_TRUE(c.beat());
    game->RunSeconds(3);
    EXPECT_TRUE(sign->Get<BossExitSign>()->Lit()) << "the boss's fall left no sign";
    EXPECT_TRUE(engine().Find("ExitText")->Component<mox::TextMesh>()->enabled);
  }
}

TEST_F(ArenaFixture, HeroWhoReachesTheLastFightWoundedFindsFlasksOnTheWayInButNoFullHeal) {
  game->store().SetInt(save_keys::kLevel, 1);
  CallStage1Script::level = 1;
  LifeScript::savelife = 400;  // what the runner left of the gauge
  ASSERT_TRUE(game->LoadScene("L51"));
  game->RunFrames(1);
  const auto& gauge = *game->Find("Hp").Get<LifeScript>();
  ASSERT_FLOAT_EQ(gauge.Width(), 100);
  Play("0.5 axis Horizontal 1\n3 axis Horizontal 0\n");
  game->RunSeconds(3);
  EXPECT_GE(gauge.Width(), 350) << "walking up to the boss heals";
  EXPECT_LT(gauge.Width(), LifeScript::kFullWidth) << "the way in is not a full heal";
  EXPECT_FALSE(L5Boss本体::BOSSbreak);
}

TEST_F(ArenaFixture, PlayerWhoStandsAndKeepsShootingBeatsTheLevelThreeBossOnNormal) {
  game->store().SetInt(save_keys::kLevel, 1);
  ASSERT_TRUE(game->LoadScene("L39"));
  std::string script = "0.3 axis Horizontal 1\n1 axis Horizontal 0\n";
  for (int i = 0; i < 100; ++i) script += "+0.25 tap Attack\n";
  Play(script);
  ASSERT_TRUE(game->RunUntil([&] { return engine().Find("Boss3") == nullptr; }, 25))
      << "it walks into the shots, turning at the arena's ends";
  WalkToDoor(35);
  EXPECT_TRUE(game->RunUntil([&] { return engine().ActiveScene() == "L310"; }, 2));
}

}  // namespace
