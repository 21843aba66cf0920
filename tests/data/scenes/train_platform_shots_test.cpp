// The fortress sections where the hero stands at a train's platform until it comes home, then rides it
// (at the camera's pace where the camera scrolls): a shooter whose shots fly farther than the screen is
// wide hits him there from off screen, where he neither sees it nor can step aside. Each section is played by
// its own story script on NORMAL up to the moment he jumps off the train at its far stop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "core/call_stage1_script.h"
#include "core/hud_names.h"
#include "core/save_keys.h"
#include "data/scenes/story_sections.h"
#include "harness/test_game.h"
#include "player/life_script.h"

namespace {

using mox::testing::PlayStoryScript;
using mox::testing::StorySections;
using mox::testing::TestGame;

struct TrainWait {
  const char* scene;
  double leavesTrainAt;  // script seconds: the jump off at the far stop
};

// Test names show the section, not its bytes.
void PrintTo(const TrainWait& t, std::ostream* os) {
  *os << t.scene;
}

// Half the wagon's roof.
constexpr float kRoofHalfWidth = 3;

class TrainPlatformShots : public ::testing::TestWithParam<TrainWait> {};

TEST_P(TrainPlatformShots, NoShotFromOffScreenHitsTheHeroWaitingForTheTrainOrRidingIt) {
  const TrainWait& t = GetParam();
  const auto row = std::ranges::find_if(StorySections(), [&](const auto& s) { return s.scene == t.scene; });
  ASSERT_NE(row, StorySections().end()) << t.scene;
  TestGame game;
  game.store().SetInt(save_keys::kLevel, 1);
  CallStage1Script::level = 1;
  ASSERT_TRUE(game.LoadScene(t.scene));
  auto& engine = game.engine();
  ASSERT_TRUE(PlayStoryScript(engine, row->script)) << row->script;
  float lowest = LifeScript::kFullWidth;
  game.RunUntil(
      [&] {
        if (mox::Entity* gauge = engine.Find(hud_names::kLifeGauge))
          lowest = std::min(lowest, gauge->Get<LifeScript>()->Width());
        return false;
      },
      t.leavesTrainAt);
  EXPECT_EQ(lowest, LifeScript::kFullWidth) << "hit before leaving the train";
  // Only a run that really rode the train to its far stop says anything about the wait.
  mox::Entity* mox = engine.Find("Mox");
  mox::Entity* train = engine.FindWithTag("MoveFloor");
  ASSERT_TRUE(mox && train);
  EXPECT_LE(std::abs(mox->Position().x - train->Position().x), kRoofHalfWidth);
  EXPECT_GT(mox->Position().y, train->Position().y);
}

INSTANTIATE_TEST_SUITE_P(Fortress, TrainPlatformShots,
                         ::testing::Values(TrainWait{"L44", 11.9}, TrainWait{"L413", 11.9},
                                           TrainWait{"L412", 11.5}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
