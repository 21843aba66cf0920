// Course upload and the player's identity, on a real moxquest-store started by the test.
#include <gtest/gtest.h>

#include <ctime>

#include "core/os.h"
#include "core/save_keys.h"
#include "core/scene_names.h"
#include "course/control_scheme_report.h"
#include "course/course_up_finish_ui_cid.h"
#include "course/course_upload.h"
#include "course/id_maker.h"
#include "harness/local_time.h"
#include "online_player.h"
#include "server/store_process.h"

namespace {

using mox::store::testing::StoreProcess;
using mox::store::testing::TempDir;

constexpr auto At = mox::testing::LocalTimeAt;

TEST(UserId, EachGroupIsComputedAndPaddedFromTheLocalTime) {
  struct Case {
    std::tm at;
    const char* id;
  } cases[] = {
      {At(2019, 5, 3, 14, 37, 7), "5638-3252-0807"},
      {At(2019, 5, 1, 14, 37, 5), "5638-3252-0205"},   // day 1 gives 02, second 5 gives 05
      {At(2019, 12, 31, 0, 0, 59), "1938-6010-9259"},  // day 31 gives 92
      {At(1500, 1, 1, 23, 0, 0), "0900-1679-0200"},    // below 1000 one zero goes in front
      {At(1600, 1, 1, 0, 0, 0), "1100-1610-0200"},
  };
  for (const Case& c : cases) EXPECT_EQ(UserIdAt(c.at), c.id);
}

TEST(CourseId, TheSlotHasAtLeastFourDigits) {
  EXPECT_EQ(CourseIdFor("0", 3), "0-0003");
  EXPECT_EQ(CourseIdFor("5638-3252-0807", 12345), "5638-3252-0807-12345");
}

TEST(ControlSchemeReport, OnlyTheTwoKnownSchemesHaveNames) {
  EXPECT_EQ(SousaName(0), "Gyro");
  EXPECT_EQ(SousaName(1), "Soft");
  EXPECT_EQ(SousaName(2), "error");
}

using course_testing::Player;

struct CourseUploadOnStore : ::testing::Test {
  TempDir dir;
  StoreProcess server{(dir.path() / "store.db").string()};
  std::string url = "http://127.0.0.1:" + std::to_string(server.port());
};

TEST_F(CourseUploadOnStore, APlayerWithoutAnIdUploadsSlot3UnderItsCourseIdAndTheFinishedScreenSharesIt) {
  Player mox(url);
  OS::Ver = "1.0.0";
  mox.store().SetInt(save_keys::kMakeData, 3);
  mox.store().SetString(save_keys::MakeName(3), "Cliffs");
  mox.store().SetString(save_keys::Make(3), std::string(260, '1'));
  mox.store().SetString(save_keys::kName, "Rin");
  ASSERT_TRUE(mox.Upload());
  EXPECT_EQ(mox.store().GetString(save_keys::kCid, ""), "0-0003");
  mox.engine->RunFrame(1.0f / 60);
  EXPECT_EQ(mox.Text("CourseIdShown"), "0-0003");

  const mox::OnlineRecord course = mox.Course("0-0003", [](auto&) { return true; });
  EXPECT_EQ(course.Get("ID").ToText(), "0");
  EXPECT_EQ(course.Get("CName").ToText(), "Cliffs");
  EXPECT_EQ(course.Get("Name").ToText(), "Rin");
  EXPECT_EQ(course.Get("Cdata").ToText(), std::string(260, '1'));
  EXPECT_TRUE(course.Get("UploadTime").IsDate());

  mox.engine->Find("Share")->Get<CourseUpFinishUICID>()->ShareC();
  EXPECT_TRUE(mox.RunUntil([&] { return !mox.Text("Share Text").empty(); }, 3));
  EXPECT_EQ(
      mox.Text("Share Text"),
      "【モックス探検記 v.1.0.0 コースエディットモード】Rinさんがコースを投稿しました！\nコース名:Cliffs\n"
      "コースID:0-0003\n#モックス探検記 #MoxQuest ");
}

TEST_F(CourseUploadOnStore, UploadingTheSameSlotAgainPutsTheCountersBackToZeroWithANewTime) {
  Player mox(url);
  mox.store().SetString(save_keys::kId, "5638-3252-0807");
  mox.store().SetInt(save_keys::kMakeData, 2);
  ASSERT_TRUE(mox.Upload());
  const std::string cid = "5638-3252-0807-0002";
  mox::OnlineRecord played = mox.Course(cid, [](auto&) { return true; });
  const auto first = played.Get("UploadTime").ToDate();
  played.Set("star", 4);
  played.Set("play", 9);
  played.Set("clear", 3);
  mox.engine->System<mox::OnlineStore>()->Save(played);
  mox.Course(cid, [](const mox::OnlineRecord& r) { return r.Get("play").ToInt() == 9; });

  ASSERT_TRUE(mox.Upload());
  const mox::OnlineRecord again =
      mox.Course(cid, [](const mox::OnlineRecord& r) { return r.Get("play").ToInt() == 0; });
  EXPECT_EQ(again.Get("star").ToInt(), 0);
  EXPECT_EQ(again.Get("clear").ToInt(), 0);
  EXPECT_GT(again.Get("UploadTime").ToDate(), first);
}

TEST_F(CourseUploadOnStore, AnUploadTheStoreCannotTakeLeavesTheScreenUsable) {
  const int port = server.port();
  ASSERT_TRUE(server.stop_cleanly());
  Player mox("http://127.0.0.1:" + std::to_string(port));
  ASSERT_TRUE(mox.engine->LoadSceneNow(scenes::kCourseUpload));
  mox.engine->RunFrame(1.0f / 60);
  mox.engine->Find("Upload")->Get<CourseUpload>()->CourseUp();
  // Read before a frame runs: a refused connection may be answered by the next one.
  EXPECT_EQ(mox.Text("UploadStatus"), CourseUpload::kUploading);
  EXPECT_TRUE(mox.RunUntil([&] { return mox.Text("UploadStatus").empty(); }));
  mox.engine->RunFrame(1.0f / 60);
  EXPECT_EQ(mox.engine->ActiveScene(), scenes::kCourseUpload);
}

TEST_F(CourseUploadOnStore, TheIdIsMadeOnceAndTheControlSchemeIsReportedUnderIt) {
  Player mox(url);
  mox.store().SetInt(save_keys::kSoftKey, 2);
  ASSERT_TRUE(mox.engine->LoadSceneNow(scenes::kTitleOnlineEditDataSelect));
  mox.engine->RunFrame(1.0f / 60);
  const std::string id = mox.store().GetString(save_keys::kId, "0");
  EXPECT_EQ(id.size(), 14u);
  ASSERT_TRUE(mox.engine->LoadSceneNow(scenes::kTitleOnlineEditDataSelect));
  mox.engine->RunFrame(1.0f / 60);
  EXPECT_EQ(mox.store().GetString(save_keys::kId, "0"), id) << "an ID once made is kept";
  std::vector<mox::OnlineRecord> report;
  EXPECT_TRUE(mox.RunUntil([&] {
    report = mox.FindNow(mox::OnlineQuery(情報収集::kClass).WhereEqualTo("ID", id));
    return !report.empty();
  }));
  // Each visit of the screen may report; the second one's report can land before the first is read.
  for (const mox::OnlineRecord& r : report) EXPECT_EQ(r.Get("sousa").ToText(), "error");
}

}  // namespace
