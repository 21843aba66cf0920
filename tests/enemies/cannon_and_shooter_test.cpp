// The cannon barrel's aim, the shooter's period, and the shots they and the bosses fire.
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/taihoh.h"
#include "harness/test_game.h"
#include "platform/physics/rigid_body.h"
#include "player/level_end_flags.h"

namespace {

using mox::testing::CopyGameData;
using mox::testing::TempDir;
using mox::testing::TestGame;

class LifeProbe : public mox::Behaviour {
 public:
  int taken = 0;
  void LifeDown(int power) { taken += power; }
};

struct ShotFixture : ::testing::Test {
  TempDir data;
  std::unique_ptr<TestGame> game;
  void SetUp() override {
    CopyGameData(data);
    data.Write("templates/Pellet.json", R"({"name": "Pellet"})");
    mox::testing::TestGameOptions o;
    o.gameData = data.path();
    o.registerExtra = [](mox::BehaviourRegistry& r) {
      r.Add<LifeProbe>("LifeProbe").Method("LifeDown", &LifeProbe::LifeDown);
    };
    game = std::make_unique<TestGame>(o);
  }
  void Load(const std::string& entities) {
    game->log().StartCapture();
    ASSERT_TRUE(game->LoadSceneJson(R"({"entities": [)" + entities + "]}"))
        << ::testing::PrintToString(game->log().Captured());
  }
  mox::Entity* Find(const char* name) { return game->engine().Find(name); }
  std::vector<mox::Entity*> All(const char* name) {
    std::vector<mox::Entity*> out;
    for (auto* e : game->engine().AllEntities())
      if (e->Name() == name && !e->IsDestroyed()) out.push_back(e);
    return out;
  }
};

struct Aim {
  const char* where;
  mox::Vec2 player;
  float rotation;
};

TEST_F(ShotFixture, CannonBarrelTurnsItsUpwardSideToTheCharacter) {
  for (const Aim a : {Aim{"above", {0, 5}, 0}, Aim{"right", {5, 0}, -90}, Aim{"left", {-5, 0}, 90},
                      Aim{"below", {0, -5}, -180}, Aim{"up and right", {3, 3}, -45}}) {
    SCOPED_TRACE(a.where);
    Load(R"({"name": "Barrel", "position": [10, 2], "behaviours": [{"type": "taihoh"}]},
            {"name": "Mox", "tag": "Player", "position": [)" +
         std::to_string(10 + a.player.x) + ", " + std::to_string(2 + a.player.y) + "]}");
    game->RunFrames(1);
    EXPECT_NEAR(Find("Barrel")->Rotation(), a.rotation, 0.01);
    EXPECT_NEAR(Find("Barrel")->Get<taihoh>()->kakudo, a.rotation + 90, 0.01);
  }
}

TEST_F(ShotFixture, CannonBarrelHoldsStillWhileTheLastBossBreaks) {
  Load(R"({"name": "Barrel", "behaviours": [{"type": "taihoh"}]},
          {"name": "Mox", "tag": "Player", "position": [5, 0]})");
  LevelEndFlags::level5BossBreak = true;
  game->RunFrames(2);
  EXPECT_EQ(Find("Barrel")->Rotation(), 0);
  LevelEndFlags::level5BossBreak = false;
  game->RunFrames(1);
  EXPECT_NEAR(Find("Barrel")->Rotation(), -90, 0.01);
}

TEST_F(ShotFixture, ShooterFiresAtOnceThenEveryWaitSeconds) {
  Load(R"({"name": "Shooter", "rotation": 30, "behaviours": [{"type": "発射テスト",
          "fields": {"bullet": "Pellet", "c": 0.7071068, "d": 0.7071068}}]})");
  struct Count {
    double at;
    size_t shots;
  };
  double now = 0;
  for (const Count c :
       {Count{0.02, 1}, Count{0.7, 1}, Count{0.8, 2}, Count{1.45, 2}, Count{1.55, 3}, Count{3.05, 5}}) {
    SCOPED_TRACE(c.at);
    game->RunSeconds(c.at - now);
    now = c.at;
    EXPECT_EQ(All("Pellet").size(), c.shots);
  }
  for (auto* p : All("Pellet")) EXPECT_NEAR(p->Rotation(), 120, 0.01) << "its own 30 and the extra 90";
}

TEST_F(ShotFixture, ShooterStopsForGoodWhenItFindsTheLastBossBreaking) {
  Load(R"({"name": "Shooter", "behaviours": [{"type": "発射テスト", "fields": {"bullet": "Pellet"}}]})");
  game->RunSeconds(0.1);
  LevelEndFlags::level5BossBreak = true;
  game->RunSeconds(1);
  LevelEndFlags::level5BossBreak = false;
  game->RunSeconds(2);
  EXPECT_EQ(All("Pellet").size(), 1u);
}

TEST_F(ShotFixture, StraightShotFliesBackwardsAlongItsRightAxisAndHurtsOnlyTheCharacter) {
  Load(R"({"name": "Hp", "behaviours": [{"type": "LifeProbe"}]},
          {"name": "Mox", "tag": "Player", "layer": "Player", "position": [0, -6], "body": {"gravityScale": 0},
           "colliders": [{"shape": "box"}]},
          {"name": "Wall", "layer": "Ground", "position": [-6, 0], "colliders": [{"shape": "box", "size": [1, 4]}]})");
  auto* left = game->engine().Spawn("EnemyShot", {0, 0});
  auto* down = game->engine().Spawn("EnemyShot", {0, -3}, 90);
  ASSERT_TRUE(left && down);
  const mox::EntityRef leftRef = left->Ref(), downRef = down->Ref();
  game->RunFrames(2);
  ASSERT_TRUE(leftRef && downRef);
  auto velocity = [](const mox::EntityRef& r) { return r->Component<mox::RigidBody>()->Velocity(); };
  EXPECT_NEAR(velocity(leftRef).x, -5, 0.01) << "the template's 5 units per second";
  EXPECT_NEAR(velocity(downRef).y, -5, 0.01);
  game->RunSeconds(1.5);
  EXPECT_FALSE(leftRef) << "gone at the wall";
  EXPECT_FALSE(downRef) << "gone at the character";
  EXPECT_EQ(Find("Hp")->Get<LifeProbe>()->taken, 20) << "only the one that met the character";
}

TEST_F(ShotFixture, CounterShotFliesTheWayTheBossWalksForHalfASecond) {
  for (const float facing : {1.0f, -1.0f}) {
    SCOPED_TRACE(facing);
    Load(R"({"name": "Boss3", "tag": "BOSS3", "scale": [)" + std::to_string(facing) + R"(, 1]})");
    auto* shot = game->engine().Spawn("CounterShot", {0, 0});
    ASSERT_NE(shot, nullptr);
    const mox::EntityRef ref = shot->Ref();
    game->RunFrames(2);
    EXPECT_FLOAT_EQ(ref->Component<mox::RigidBody>()->Velocity().x, -20 * facing);
    EXPECT_EQ(ref->LocalScale().x, facing);
    game->RunSeconds(0.5);
    EXPECT_FALSE(ref);
  }
}

}  // namespace
