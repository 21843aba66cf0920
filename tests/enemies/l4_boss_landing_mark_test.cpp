// L4BossLandingMark in the real L444 arena: the shadow the runner's leap casts on the floor says, from
// the take-off on, where it comes down, also when the leap ends against the arena's wall; a hero who
// steps away from it as it shows is not landed on.
#include "enemies/l4_boss_landing_mark.h"

#include <gtest/gtest.h>

#include <sstream>

#include "core/call_stage1_script.h"
#include "core/save_keys.h"
#include "enemies/l4_boss.h"
#include "harness/test_game.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "platform/physics/rigid_body.h"
#include "player/life_script.h"

namespace {

using mox::testing::TestGame;

// How early the shadow has to be right for a player to step out from under it.
constexpr double kWarning = 0.4;
constexpr float kNear = 0.4f;

void Play(mox::Engine& engine, const std::string& text) {
  std::istringstream in(text);
  mox::DataErrors errors;
  auto script = mox::InputScript::Parse(in, "landing test", errors);
  ASSERT_TRUE(script);
  engine.System<mox::Input>()->Play(*script);
}

TEST(RunnerLandingMark, LeapComesDownWhereItsShadowLayFromTheTakeOffAndSparesAHeroWhoStepsAway) {
  struct Case {
    const char* where;
    float moxX;  // the boss starts at 22, running at the character
  };
  for (const Case c : {Case{"mid-arena", 18}, Case{"cornered at the right wall", 26.2f}}) {
    SCOPED_TRACE(c.where);
    TestGame game;
    game.store().SetInt(save_keys::kLevel, 1);
    CallStage1Script::level = 1;
    ASSERT_TRUE(game.LoadScene("L444"));
    auto& engine = game.engine();
    auto& mox = game.Find("Mox");
    mox.SetPosition({c.moxX, 0.6f});
    auto& boss = game.Find("Boss4");
    auto* mark = engine.Find("LandingMark");
    ASSERT_NE(mark, nullptr) << "the boss casts no shadow";
    const auto& shadow = *mark->Get<L4BossLandingMark>();
    const auto& gauge = *game.Find("Hp").Get<LifeScript>();
    auto* body = boss.Component<mox::RigidBody>();
    ASSERT_TRUE(game.RunUntil([&] { return shadow.Shown() && body->Velocity().y > 0; }, 8))
        << "it never leapt";
    // The way out from under a leap: back the way the boss came.
    Play(engine, body->Velocity().x > 0 ? "0 axis Horizontal -1\n+0.6 axis Horizontal 0\n"
                                        : "0 axis Horizontal 1\n+0.6 axis Horizontal 0\n");
    const mox::Vec2 told = mark->Position();
    const double toldAt = engine.GetTime().time;
    ASSERT_TRUE(game.RunUntil([&] { return boss.Get<L4Boss>()->isGrounded; }, 4)) << "it never came down";
    EXPECT_GE(engine.GetTime().time - toldAt, kWarning);
    EXPECT_NEAR(boss.Position().x, told.x, kNear);
    EXPECT_NEAR(boss.Position().y, told.y, kNear);
    EXPECT_FLOAT_EQ(gauge.Width(), LifeScript::kFullWidth) << "landed on a hero who stepped away";
    game.RunFrames(1);
    EXPECT_FALSE(shadow.Shown()) << "a shadow left on the floor after the landing";
  }
}

}  // namespace
