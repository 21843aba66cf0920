#include "endless/endless_ground.h"

#include <gtest/gtest.h>

#include "endless/endless_manager_script.h"
#include "harness/test_game.h"

namespace {

using mox::testing::CopyGameData;
using mox::testing::TempDir;
using mox::testing::TestGame;

// A segment of three ground pieces and two enemies, the second of which stays from level 2 on.
struct SegmentFixture : ::testing::Test {
  TempDir data;
  std::unique_ptr<TestGame> game;

  void SetUp() override {
    CopyGameData(data);
    data.Write("templates/Steps.json", R"({"name": "Steps",
      "behaviours": [{"type": "EndlessGround", "fields": {"地面": ["P0", "P1", "P2"], "敵": ["E0", "E1"], "敵LEVEL": [0, 2]}}],
      "children": [{"name": "P0", "position": [0, 0]}, {"name": "P1", "position": [4, 0]}, {"name": "P2", "position": [8, 0]},
                   {"name": "E0", "position": [2, 1]}, {"name": "E1", "position": [6, 1]}]})");
    game = std::make_unique<TestGame>(data.path());
    ASSERT_TRUE(game->LoadSceneJson(R"({"entities": []})"));
  }
  // Lays a copy at x 50 with the given bounds and a fixed step, and lets it shape itself.
  mox::Entity& Lay(float step, float low, float high) {
    mox::Entity* segment = game->engine().Spawn("Steps", {50, 0});
    auto& ground = *segment->Get<EndlessGround>();
    ground.最大変位下 = ground.最大変位上 = step;
    ground.生成下限 = low;
    ground.生成上限 = high;
    game->RunFrames(1);
    return *segment;
  }
  float HeightOf(mox::Entity& segment, int piece) { return segment.Children()[piece]->Position().y; }
};

TEST_F(SegmentFixture, PiecesStepFromTheLastSegmentAndStayWithinTheBounds) {
  struct Case {
    float last, step, low, high;
    float heights[3];
  };
  for (const Case& c : {Case{0, 2, 0, 3, {2, 3, 3}}, Case{1, -2, 0, 3, {0, 0, 0}},
                        Case{-1, 0.5f, -1, 3, {-0.5f, 0, 0.5f}}, Case{2, 0, 0, 1, {1, 1, 1}}}) {
    EndlessManagerScript::LastGroundY = c.last;
    mox::Entity& segment = Lay(c.step, c.low, c.high);
    for (int i = 0; i < 3; ++i) {
      EXPECT_FLOAT_EQ(HeightOf(segment, i), c.heights[i]) << "piece " << i << " from " << c.last;
      EXPECT_FLOAT_EQ(segment.Children()[i]->Position().x, 50 + 4 * i) << "pieces keep their x";
    }
    EXPECT_FLOAT_EQ(EndlessManagerScript::LastGroundY, c.heights[2])
        << "the next segment goes on from the last piece";
  }
}

TEST_F(SegmentFixture, EnemiesForALaterLevelAreTakenOut) {
  for (int level : {0, 1, 2, 3}) {
    EndlessManagerScript::Level = level;
    mox::Entity& segment = Lay(0, -5, 5);
    game->RunFrames(1);
    int enemies = 0;
    for (mox::Entity* child : segment.Children()) enemies += child->Name()[0] == 'E';
    EXPECT_EQ(enemies, level >= 2 ? 2 : 1) << "at level " << level;
    game->engine().Destroy(segment);
    game->RunFrames(1);
  }
}

TEST_F(SegmentFixture, ASegmentGoesOnceTheCameraIsMoreThanAHundredPastIt) {
  mox::Entity& segment = Lay(0, -5, 5);
  const mox::EntityRef ref = segment.Ref();
  EndlessManagerScript::MainCameraX = 150;
  game->RunFrames(2);
  EXPECT_NE(ref.Get(), nullptr) << "exactly 100 past stays";
  EndlessManagerScript::MainCameraX = 150.5f;
  game->RunFrames(1);
  EXPECT_EQ(ref.Get(), nullptr);
}

}  // namespace
