// One player uploads a course through its screens; another finds it by its ID, looks at it, plays it to
// its goal and stars it, all by input scripts on a real moxquest-store.
#include <gtest/gtest.h>

#include "core/save_keys.h"
#include "core/scene_names.h"
#include "course/course_string.h"
#include "online_player.h"

namespace {

using course_testing::Player;
using mox::store::testing::StoreProcess;
using mox::store::testing::TempDir;

TEST(OnlineCourseFlow, ACourseUploadedByOnePlayerIsFoundPreviewedPlayedAndStarredByAnother) {
  TempDir dir;
  StoreProcess server((dir.path() / "store.db").string());
  const std::string url = "http://127.0.0.1:" + std::to_string(server.port());

  Player maker(url);
  course::CourseGrid grid;
  for (int x = 0; x < 8; ++x) grid.Set(x, 0, 1);
  grid.Set(2, 1, 18);  // the start, beside the goal orb
  grid.Set(3, 1, 11);
  maker.store().SetString(save_keys::kId, "5638-3252-0807");
  maker.store().SetInt(save_keys::kMakeData, 3);
  maker.store().SetString(save_keys::Make(3), course::WriteCourse(grid));
  maker.store().SetString(save_keys::MakeName(3), "Orb Walk");
  ASSERT_TRUE(maker.engine->LoadSceneNow(scenes::kCourseUpload));
  maker.Play("0.3 click Upload\n");
  ASSERT_TRUE(maker.RunUntil([&] { return maker.engine->ActiveScene() == scenes::kCourseUploadFinish; }));
  const std::string cid = "5638-3252-0807-0003";
  maker.Course(cid, [](auto&) { return true; });

  Player player(url);
  ASSERT_TRUE(player.engine->LoadSceneNow(scenes::kTitleOnlineEditDataSelect));
  player.Play(
      "0.5 click Find by ID\n"
      "+0.2 click Course ID field\n"
      "+0.1 type " +
      cid +
      "\n"
      "+0.1 key Return\n");
  ASSERT_TRUE(player.RunUntil([&] { return player.Text("Course6Name") == "Orb Walk"; }));
  player.Play(
      "0.2 click Look at course 6\n"
      "+1 click Play previewed course\n");
  ASSERT_TRUE(player.RunUntil([&] { return player.Text("PreviewRate") == "  クリア率:0.00%"; }));
  ASSERT_TRUE(player.RunUntil([&] { return player.engine->ActiveScene() == scenes::kCourseMakePlayOnline; }));
  ASSERT_TRUE(player.RunUntil([&] { return !player.Text("ClearPanel Star").empty(); }));
  player.Play("0.2 click ClearPanel Star\n");
  const mox::OnlineRecord course = player.Course(cid, [](const mox::OnlineRecord& r) {
    return r.Get("star").ToInt() == 1 && r.Get("clear").ToInt() == 1;
  });
  EXPECT_EQ(course.Get("play").ToInt(), 1);
  EXPECT_EQ(course.Get("Name").ToText(), "Mox");
}

}  // namespace
