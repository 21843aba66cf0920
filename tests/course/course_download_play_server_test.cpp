// The counters and the star of a downloaded course being played, on a real moxquest-store.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/save_keys.h"
#include "core/scene_names.h"
#include "course/course_download.h"
#include "course/course_download_play.h"
#include "course/course_play_judge.h"
#include "course/course_string.h"
#include "online_player.h"

namespace {

using course_testing::Player;
using mox::store::testing::StoreProcess;
using mox::store::testing::TempDir;

constexpr int kGround = 1;
constexpr int kOrb = 11;
constexpr int kStart = 18;
constexpr const char* kCid = "5638-3252-0807-0001";

struct OnlinePlayOnStore : ::testing::Test {
  TempDir dir;
  StoreProcess server{(dir.path() / "store.db").string()};
  Player mox{"http://127.0.0.1:" + std::to_string(server.port())};

  // One course online, 2 stars, 3 plays, 1 clear, in the first row of the browser.
  void SetUp() override {
    mox::OnlineRecord course(CourseDownload::kClass);
    course.Set("CID", kCid);
    course.Set("star", 2);
    course.Set("play", 3);
    course.Set("clear", 1);
    mox.SaveNow(course);
    mox.store().SetString(save_keys::OnlineCid(1), kCid);
    mox.store().SetInt(save_keys::kMakeData, 10001);
  }
  // Plays the course: the character starts over nothing when MISSED, else beside the goal orb on the
  // ground; returns the panel the run ends on.
  CourseDownloadPlay& Play(bool missed) {
    course::CourseGrid grid;
    grid.Set(2, 1, kStart);
    if (!missed)
      for (int x = 0; x < 8; ++x) grid.Set(x, 0, kGround);
    grid.Set(3, 1, kOrb);
    mox.store().SetString(save_keys::Make(10001), course::WriteCourse(grid));
    EXPECT_TRUE(mox.engine->LoadSceneNow(scenes::kCourseMakePlayOnline));
    mox.RunFrames(1);
    const auto& judge = *mox.engine->Find("Hp")->Get<CoursePlayJudge>();
    mox::Entity& panel = *(missed ? judge.missPanel : judge.clearPanel).Get();
    EXPECT_TRUE(mox.RunUntil([&] { return panel.ActiveSelf(); }));
    return *panel.Get<CourseDownloadPlay>();
  }
  // The course once it has PLAY plays and STAR stars.
  mox::OnlineRecord Settled(int play, int star) {
    return mox.Course(kCid, [&](const mox::OnlineRecord& r) {
      return r.Get("play").ToInt() == play && r.Get("star").ToInt() == star;
    });
  }
};

TEST_F(OnlinePlayOnStore, AMissRaisesOnlyThePlays) {
  Play(true);
  const mox::OnlineRecord course = Settled(4, 2);
  EXPECT_EQ(course.Get("clear").ToInt(), 1);
}

TEST_F(OnlinePlayOnStore, AClearRaisesPlaysAndClearsAndAStarCanBeGivenAndTakenBack) {
  CourseDownloadPlay& panel = Play(false);
  EXPECT_EQ(mox.Text("ClearPanel Star"), CourseDownloadPlay::kGiveStar);
  EXPECT_EQ(Settled(4, 2).Get("clear").ToInt(), 2);

  panel.Star();
  Settled(4, 3);
  ASSERT_TRUE(mox.RunUntil([&] { return panel.Starsend; }));
  EXPECT_EQ(mox.Text("ClearPanel Star"), CourseDownloadPlay::kTakeStar);
  panel.Star();
  Settled(4, 2);
  ASSERT_TRUE(mox.RunUntil([&] { return !panel.Starsend; }));
  EXPECT_EQ(mox.Text("ClearPanel Star"), CourseDownloadPlay::kGiveStar);
}

TEST_F(OnlinePlayOnStore, RaisesMadeWhileTheStoreIsAwayAreSentOnceWhenItIsBack) {
  const int port = server.port();
  ASSERT_TRUE(server.stop_cleanly());
  const auto waiting = [&](long raises) {
    return mox.RunUntil([&] {
      const std::string text = mox.store().GetString(save_keys::kOnlinePendingRaises, "");
      return std::count(text.begin(), text.end(), '\n') == raises;
    });
  };
  Play(true);
  ASSERT_TRUE(waiting(1)) << "the miss waits";
  CourseDownloadPlay& cleared = Play(false);
  ASSERT_TRUE(waiting(2)) << "the clear waits";
  cleared.Star();
  ASSERT_TRUE(mox.RunUntil([&] { return cleared.Starsend; })) << "a star that waits counts as given";
  EXPECT_EQ(mox.Text("ClearPanel Star"), CourseDownloadPlay::kTakeStar);
  ASSERT_TRUE(waiting(3));

  StoreProcess back((dir.path() / "store.db").string(), {"--port", std::to_string(port)});
  for (int visit = 0; visit < 2; ++visit) {
    ASSERT_TRUE(mox.engine->LoadSceneNow(scenes::kTitleOnlineEditDataSelect));
    mox.RunFrames(30);
  }
  const mox::OnlineRecord course = Settled(5, 3);
  EXPECT_EQ(course.Get("clear").ToInt(), 2);
  mox.RunFrames(30);
  EXPECT_EQ(mox.store().GetString(save_keys::kOnlinePendingRaises, "x"), "");
  EXPECT_EQ(Settled(5, 3).Get("clear").ToInt(), 2) << "each raise went once";
}

}  // namespace
