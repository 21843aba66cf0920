#include "course/course_preview.h"

#include <gtest/gtest.h>

#include "core/panel_switch.h"
#include "core/save_keys.h"
#include "course/course_string.h"
#include "harness/test_game.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

namespace {

using mox::testing::TestGame;

TEST(CoursePreviewRate, HasTwoDecimalsAndIsZeroWithoutPlays) {
  EXPECT_EQ(CoursePreview::RateText(1, 3), "  クリア率:33.33%");
  EXPECT_EQ(CoursePreview::RateText(0, 0), "  クリア率:0.00%");
  EXPECT_EQ(CoursePreview::RateText(2, 2), "  クリア率:100.00%");
}

struct Preview : ::testing::Test {
  TestGame game;
  // Opens the preview of the first row of the browser as its Look control does, and waits until drawn.
  CoursePreview& Look() {
    auto& look = *game.Find("Look at course 1").Get<PanelSwitch>();
    look.Switch();
    auto& preview = *look.show.front().Get()->Get<CoursePreview>();
    EXPECT_TRUE(game.RunUntil([&] { return !preview.loadUI.Get()->ActiveSelf(); }, 5));
    return preview;
  }
  std::string Text(const char* name) { return game.Find(name).Component<mox::UiText>()->text; }
  void Row1(const std::string& course) {
    game.store().SetInt(save_keys::kMakeData, 10001);
    game.store().SetString(save_keys::Make(10001), course);
  }
};

TEST_F(Preview, ShowsTheDownloadedCoursesDetailsAndItsClearRate) {
  game.store().SetString(save_keys::OnlineCid(1), "5638-3252-0807-0003");
  game.store().SetString(save_keys::OnlineCName(1), "Cliffs");
  game.store().SetString(save_keys::OnlineName(1), "Rin");
  game.store().SetInt(save_keys::OnlineStar(1), 4);
  game.store().SetInt(save_keys::OnlinePlay(1), 3);
  game.store().SetInt(save_keys::OnlineClear(1), 1);
  Row1("");
  ASSERT_TRUE(game.LoadScene("TitleOnlineEditDataSelect"));
  game.RunFrames(1);
  Look();
  EXPECT_EQ(Text("PreviewCID"), "ID:5638-3252-0807-0003");
  EXPECT_EQ(Text("PreviewName"), "コース名:Cliffs");
  EXPECT_EQ(Text("PreviewUser"), "投稿者名:Rin");
  EXPECT_EQ(Text("PreviewStars"), "☆評価:4");
  EXPECT_EQ(Text("PreviewRate"), "  クリア率:33.33%");
  EXPECT_EQ(Text("PreviewTime"), "アップロード:エラー");
}

TEST_F(Preview, AShortCourseFillsTheLowerLeftCornerAndNothingOfTheCourseBeforeStays) {
  course::CourseGrid full;
  full.Set(299, 39, 1);  // outside the short form's corner
  full.Set(0, 0, 2);
  Row1(course::WriteCourse(full));
  ASSERT_TRUE(game.LoadScene("TitleOnlineEditDataSelect"));
  game.RunFrames(1);
  mox::Entity& miniature = *Look().枠.Get();
  EXPECT_EQ(miniature.Children().size(), 2u);
  EXPECT_NE(miniature.FindChild("299,39"), nullptr);

  std::string shortForm(course::kShortLength, '0');
  shortForm[12 * course::kShortWidth + 19] = '1';
  Row1(shortForm);
  game.Find("Close preview").Get<PanelSwitch>()->Switch();
  Look();
  game.RunFrames(1);
  ASSERT_EQ(miniature.Children().size(), 1u) << "the earlier miniature goes whole";
  const mox::Entity& cell = *miniature.Children().front();
  EXPECT_EQ(cell.Name(), "19,12");
  EXPECT_EQ(cell.Component<mox::UiRect>()->position, mox::Vec2(2 * 19 - 300, 2 * 12 - 40));
}

}  // namespace
