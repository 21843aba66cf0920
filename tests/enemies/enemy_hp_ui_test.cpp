#include "enemies/enemy_hp_ui.h"

#include <gtest/gtest.h>

#include "harness/test_game.h"
#include "platform/ui/ui_rect.h"

namespace {

using mox::testing::TestGame;

struct BarFixture : ::testing::Test {
  TestGame game;
  void SetUp() override {
    ASSERT_TRUE(game.LoadSceneJson(R"({"entities": [
      {"name": "Frame", "rect": {"size": [10, 10]}},
      {"name": "Caption", "rect": {"size": [10, 10]}},
      {"name": "Bar", "rect": {"size": [10, 10]},
       "behaviours": [{"type": "EnemyHpUI", "fields": {"back": "Frame", "text": "Caption"}}]}]})"));
    game.Find("Bar").SendMessage("SetUIdata", 10);
  }
  mox::Vec2 Size(const char* name) { return game.Find(name).Component<mox::UiRect>()->Size(); }
};

TEST_F(BarFixture, TwentyUnitsPerLifeInsideAFrameFourteenWider) {
  EXPECT_EQ(Size("Bar"), (mox::Vec2{200, 87}));
  EXPECT_EQ(Size("Frame"), (mox::Vec2{214, 100}));
  game.Find("Bar").SendMessage("SendUIdata", 3);
  EXPECT_EQ(Size("Bar"), (mox::Vec2{60, 87}));
  EXPECT_EQ(Size("Frame"), (mox::Vec2{214, 100})) << "the frame keeps the full life";
}

TEST_F(BarFixture, NoLifeLeftRemovesBarFrameAndCaption) {
  game.Find("Bar").SendMessage("SendUIdata", 0);
  game.RunFrames(1);
  for (const char* name : {"Bar", "Frame", "Caption"}) EXPECT_EQ(game.engine().Find(name), nullptr) << name;
}

}  // namespace
