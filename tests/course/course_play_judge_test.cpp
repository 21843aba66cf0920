#include "course/course_play_judge.h"

#include <gtest/gtest.h>

#include "core/save_keys.h"
#include "course/course_string.h"
#include "harness/test_game.h"
#include "platform/ui/ui_text.h"

namespace {

using mox::testing::TestGame;

TEST(CoursePlayJudge, AFallShowsTheMissPanelAndACourseWithoutAStartSaysSo) {
  struct Case {
    const char* what;
    int startId;  // 0: no start
    const char* said;
  };
  for (const Case c : {Case{"a start over nothing", 18, CoursePlayJudge::kMissed},
                       Case{"no start", 0, CoursePlayJudge::kNoStart}}) {
    SCOPED_TRACE(c.what);
    TestGame game;
    course::CourseGrid grid;
    grid.Set(3, 5, c.startId);
    game.store().SetInt(save_keys::kMakeData, 4);
    game.store().SetString(save_keys::Make(4), course::WriteCourse(grid));
    ASSERT_TRUE(game.LoadScene("CourseMakePlay"));
    mox::Entity& miss = game.Find("MissPanel");
    mox::Entity& text = game.Find("MissText");
    game.RunFrames(1);
    EXPECT_EQ(miss.ActiveSelf(), c.startId == 0);
    ASSERT_TRUE(game.RunUntil([&] { return miss.ActiveSelf(); }, 5));
    EXPECT_EQ(text.Component<mox::UiText>()->text, c.said);
    EXPECT_EQ(game.engine().FindWithTag("Player"), nullptr);
  }
}

TEST(CourseSlotCard, ShowsEachSlotsNameAndAMiniatureOfItsCourse) {
  TestGame game;
  course::CourseGrid grid;
  for (int x = 0; x < 300; ++x) grid.Set(x, 0, 1);
  grid.Set(150, 20, 5);
  game.store().SetString(save_keys::Make(1), course::WriteCourse(grid));
  game.store().SetString(save_keys::MakeName(1), "Windy Hills");
  ASSERT_TRUE(game.LoadScene("TitleEditDataSelect"));
  game.RunFrames(2);
  EXPECT_EQ(game.Find("Slot1Name").Component<mox::UiText>()->text, "Windy Hills");
  EXPECT_EQ(game.Find("Slot2Name").Component<mox::UiText>()->text, "NoName");
  EXPECT_EQ(game.Find("Slot1Miniature").Children().size(), 2u) << "one run of ground, one coin";
  EXPECT_TRUE(game.Find("Slot2Miniature").Children().empty());
}

}  // namespace
