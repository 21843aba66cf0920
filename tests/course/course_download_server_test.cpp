// The browser of online courses on a real moxquest-store started by the test.
#include <gtest/gtest.h>

#include <chrono>

#include "core/save_keys.h"
#include "core/scene_names.h"
#include "course/course_download.h"
#include "online_player.h"
#include "platform/ui/ui_input_field.h"

namespace {

using course_testing::Player;
using mox::store::testing::StoreProcess;
using mox::store::testing::TempDir;

struct CourseBrowserOnStore : ::testing::Test {
  TempDir dir;
  StoreProcess server{(dir.path() / "store.db").string()};
  std::string url = "http://127.0.0.1:" + std::to_string(server.port());
  Player mox{url};

  // COUNT courses "C1", "C2", ... uploaded one minute apart, course n with n stars and 10 - n plays.
  void Upload(int count) {
    const auto start =
        std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
    for (int n = 1; n <= count; ++n) {
      mox::OnlineRecord course(CourseDownload::kClass);
      course.Set("CID", "0-000" + std::to_string(n));
      course.Set("CName", "C" + std::to_string(n));
      course.Set("Name", "Maker" + std::to_string(n));
      course.Set("Cdata", std::string(260, '0' + char(n)));
      course.Set("star", n);
      course.Set("play", 10 - n);
      course.Set("clear", 0);
      course.Set("UploadTime", start + std::chrono::minutes(n));
      mox.SaveNow(course);
    }
  }
  CourseDownload& Open() {
    EXPECT_TRUE(mox.engine->LoadSceneNow(scenes::kTitleOnlineEditDataSelect));
    CourseDownload& browser = *mox.engine->Find("CoursesPanel")->Get<CourseDownload>();
    EXPECT_TRUE(Settled());
    return browser;
  }
  bool Shown(const std::string& name) {
    mox::Entity* e = mox.engine->Find(name);
    return e && e->ActiveInHierarchy();
  }
  bool Settled() {
    return mox.RunUntil([&] { return !Shown("Loading"); });
  }
  int RowsShown() {
    int rows = 0;
    for (int k = 1; k <= 5; ++k) rows += Shown("Course" + std::to_string(k) + "Row");
    return rows;
  }
};

TEST_F(CourseBrowserOnStore, FiveCoursesFillOnePageNewestFirstWithoutANextPage) {
  Upload(5);
  Open();
  EXPECT_EQ(mox.Text("Course1Name"), "C5");
  EXPECT_EQ(mox.Text("Course5Name"), "C1");
  EXPECT_EQ(mox.Text("Course1Author"), "作者:Maker5");
  EXPECT_EQ(mox.Text("Course1Stars"), "☆評価:5");
  EXPECT_EQ(mox.Text("Order"), "新着順");
  EXPECT_FALSE(Shown("Next page"));
  EXPECT_FALSE(Shown("Previous page"));
  EXPECT_EQ(mox.store().GetString(save_keys::OnlineCid(1), ""), "0-0005");
  EXPECT_EQ(mox.store().GetInt(save_keys::OnlinePlay(1), -1), 5);
  EXPECT_EQ(mox.store().GetString(save_keys::Make(10001), ""), std::string(260, '5'));
  EXPECT_EQ(mox.store().GetString(save_keys::MakeName(10001), ""), "C5");
}

TEST_F(CourseBrowserOnStore, SixCoursesShowTheNextPageWhichHoldsOnlyTheSixth) {
  Upload(6);
  CourseDownload& browser = Open();
  EXPECT_TRUE(Shown("Next page"));
  browser.PageChange(1);
  EXPECT_TRUE(Shown("Loading")) << "the cover shows while the page is on its way";
  ASSERT_TRUE(Settled());
  EXPECT_EQ(mox.Text("Course1Name"), "C1");
  EXPECT_EQ(RowsShown(), 1);
  EXPECT_FALSE(Shown("Next page"));
  EXPECT_TRUE(Shown("Previous page"));
  EXPECT_EQ(browser.saveslot, 10001);
}

TEST_F(CourseBrowserOnStore, TheOrdersGoByStarsThenPlaysThenBackToTheNewest) {
  Upload(6);
  CourseDownload& browser = Open();
  struct Case {
    const char* label;
    const char* first;
  } cases[] = {{"人気順", "C6"}, {"プレイ回数順", "C1"}, {"新着順", "C6"}};
  for (const Case& c : cases) {
    browser.NarabiChange();
    browser.LoadingCourseData();
    ASSERT_TRUE(Settled());
    EXPECT_EQ(mox.Text("Order"), c.label);
    EXPECT_EQ(mox.Text("Course1Name"), c.first) << c.label;
  }
}

TEST_F(CourseBrowserOnStore, TheSearchFindsACourseByItsExactIdOnly) {
  Upload(3);
  CourseDownload& browser = Open();
  browser.SearchOn(true);
  auto& field = *mox.engine->Find("Course ID field")->Component<mox::UiInputField>();
  struct Case {
    const char* typed;
    bool found;
  } cases[] = {{"0-0002", true}, {" 0-0002", false}, {"0-0002 ", false}, {"0-0009", false}};
  for (const Case& c : cases) {
    field.SetText(c.typed);
    browser.IdSearch();
    mox.RunUntil([&] { return Shown("SearchResult"); }, 1);
    EXPECT_EQ(Shown("SearchResult"), c.found) << "'" << c.typed << "'";
  }
  field.SetText("0-0002");
  browser.IdSearch();
  ASSERT_TRUE(mox.RunUntil([&] { return Shown("SearchResult"); }));
  EXPECT_EQ(mox.Text("Course6Name"), "C2");
  EXPECT_EQ(mox.store().GetString(save_keys::Make(10006), ""), std::string(260, '2'));
  EXPECT_EQ(browser.saveslot, 10006);
}

// The store answers on several workers, so a search typed after another can be answered first.
TEST_F(CourseBrowserOnStore, QuickSearchesAndPageTurnsShowWhatWasAskedLastNotWhatWasAnsweredLast) {
  Upload(11);
  CourseDownload& browser = Open();
  browser.SearchOn(true);
  auto& field = *mox.engine->Find("Course ID field")->Component<mox::UiInputField>();
  for (int round = 0; round < 20; ++round) {
    for (int n = 1; n <= 9; ++n) {
      field.SetText("0-000" + std::to_string(n));
      browser.IdSearch();
    }
    browser.PageChange(round % 2 == 0 ? 1 : -1);
    browser.PageChange(round % 2 == 0 ? 1 : -1);
    ASSERT_TRUE(mox.RunUntil([&] { return mox.Text("Course6Name") == "C9" && !Shown("Loading"); }))
        << "round " << round << " shows \"" << mox.Text("Course6Name") << "\"";
    // Whatever is still on its way has landed by the time a fresh find has come back on every worker.
    for (int k = 0; k < 8; ++k)
      mox.FindNow(mox::OnlineQuery(CourseDownload::kClass).WhereEqualTo("CID", "-"));
    EXPECT_EQ(mox.Text("Course6Name"), "C9") << "round " << round;
    EXPECT_EQ(mox.store().GetString(save_keys::OnlineCid(6), ""), "0-0009") << "round " << round;
    EXPECT_EQ(mox.Text("Course1Name"), round % 2 == 0 ? "C1" : "C11") << "round " << round;
  }
}

TEST_F(CourseBrowserOnStore, ABrowserThatCannotReachTheStoreSaysSoAndKeepsTheCover) {
  ASSERT_TRUE(server.stop_cleanly());
  ASSERT_TRUE(mox.engine->LoadSceneNow(scenes::kTitleOnlineEditDataSelect));
  ASSERT_TRUE(mox.RunUntil([&] { return mox.Text("Course1Name") == CourseDownload::kFailed; }));
  EXPECT_EQ(mox.Text("Course2Name"), CourseDownload::kFailedCheck);
  EXPECT_TRUE(Shown("Loading"));
}

}  // namespace
