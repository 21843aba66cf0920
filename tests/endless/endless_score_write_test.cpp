#include "endless/endless_score_write.h"

#include <gtest/gtest.h>

#include "core/save_keys.h"
#include "harness/test_game.h"
#include "platform/ui/ui_text.h"

namespace {

TEST(EndlessStageList, EachStageShowsItsBestAndOneNeverRunShowsZero) {
  mox::testing::TestGame game;
  game.store().SetFloat(save_keys::Endless(2), 812.3f);
  game.store().SetFloat(save_keys::Endless(5), 0.05f);
  ASSERT_TRUE(game.LoadScene("TitleEndlessSelect"));
  game.RunFrames(2);
  const char* expected[] = {"Hi:0.0m", "Hi:812.3m", "Hi:0.0m", "Hi:0.0m", "Hi:0.1m"};
  const char* labels[] = {"StageABest", "StageBBest", "StageCBest", "StageDBest", "StageEBest"};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(game.Find(labels[i]).Component<mox::UiText>()->text, expected[i]) << labels[i];
}

}  // namespace
