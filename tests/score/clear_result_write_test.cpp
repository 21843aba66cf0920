#include "score/clear_result_write.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/os.h"
#include "core/save_keys.h"
#include "harness/test_game.h"
#include "platform/render/ui_image.h"
#include "platform/ui/ui_text.h"
#include "score/timer_script.h"

namespace {

using mox::testing::TestGame;

// A cleared run as the store and the clock hold it when the result screen opens.
struct StoredRun {
  int mode = 1;
  int score = 0;
  int best = -1;  // the mode's stored best; -1 leaves the key unwritten
  int misses = 0;
  int minutes = 0;
  int seconds = 0;
};

struct ResultScreen : ::testing::Test {
  TestGame game;
  ClearResultWrite& Open(const StoredRun& run) {
    auto& store = game.store();
    store.SetInt(save_keys::kLevel, run.mode);
    store.SetInt(save_keys::kScore, run.score);
    store.SetInt(save_keys::kMiss, run.misses);
    const char* bestKeys[] = {save_keys::kEasyHigh, save_keys::kNormalHigh, save_keys::kHardHigh,
                              save_keys::kChaosHigh};
    if (run.best >= 0) store.SetInt(bestKeys[run.mode], run.best);
    TimerScript::minute = run.minutes;
    TimerScript::outputsecond = run.seconds;
    EXPECT_TRUE(game.LoadScene("RESULT"));
    game.RunFrames(1);
    return *game.Find("Result").Get<ClearResultWrite>();
  }
  std::string Shown(const std::string& name) { return game.Find(name).Component<mox::UiText>()->text; }
  // Also an entity that is hidden.
  mox::Entity* Any(const std::string& name) {
    for (mox::Entity* e : game.engine().AllEntities())
      if (e->Name() == name) return e;
    return nullptr;
  }
};

struct FigureCase {
  const char* what;
  StoredRun run;
  float time100, score100, miss100, average;
  int index;
};

class ResultFigures : public ResultScreen, public ::testing::WithParamInterface<FigureCase> {};

TEST_P(ResultFigures, MatchTheReferenceValues) {
  const FigureCase c = GetParam();
  SCOPED_TRACE(c.what);
  ClearResultWrite& r = Open(c.run);
  EXPECT_FLOAT_EQ(r.time100, c.time100);
  EXPECT_NEAR(r.score100, c.score100, 0.005f);
  EXPECT_FLOAT_EQ(r.miss100, c.miss100);
  EXPECT_NEAR(r.Hyouka100, c.average, 0.005f);
  EXPECT_EQ(r.i, c.index);
}

INSTANTIATE_TEST_SUITE_P(
    StoredRuns, ResultFigures,
    ::testing::Values(
        FigureCase{"nothing at all on EASY", {0, 0, -1, 0, 0, 0}, 150, 0, 120, 90, 9},
        FigureCase{"the worked NORMAL run", {1, 300000, -1, 3, 12, 0}, 120, 27.27f, 99, 82.09f, 8},
        FigureCase{"10 minutes, 5 misses", {1, 300000, -1, 5, 10, 0}, 125, 27.27f, 85, 79.09f, 7},
        FigureCase{"20 minutes, 9 misses", {1, 300000, -1, 9, 20, 0}, 100, 27.27f, 57, 61.42f, 6},
        FigureCase{"40 minutes, 10 misses", {3, 1500000, 2000000, 10, 40, 0}, 50, 45.45f, 50, 48.48f, 4},
        FigureCase{"19 misses", {2, 0, -1, 19, 0, 0}, 150, 0, 32, 60.67f, 6},
        FigureCase{"20 misses", {2, 0, -1, 20, 0, 0}, 150, 0, 30, 60, 6},
        FigureCase{"30 misses", {2, 0, -1, 30, 0, 0}, 150, 0, 20, 56.67f, 5},
        FigureCase{"3 min 59 s counts as 3", {1, 0, -1, 0, 3, 59}, 142.5f, 0, 120, 87.5f, 8},
        FigureCase{"EASY 100000, no record", {0, 100000, 200000, 0, 0, 0}, 150, 20, 120, 96.67f, 9},
        FigureCase{"EASY 100000, a record", {0, 100000, 100000, 0, 0, 0}, 150, 40, 120, 103.33f, 9},
        FigureCase{"the EASY best tied", {0, 50000, -1, 0, 20, 0}, 100, 30, 120, 83.33f, 8},
        FigureCase{"one point under the EASY best", {0, 49999, -1, 0, 20, 0}, 100, 10, 120, 76.67f, 7}));

struct ClampCase {
  const char* what;
  StoredRun run;
  int rawIndex;
  int index;
  const char* letter;
  const char* picture;
  const char* logged;
};

class GradeTableEdges : public ResultScreen, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(GradeTableEdges, IndexesOutsideTheTableTakeTheNearestGradeAndAreLogged) {
  const ClampCase c = GetParam();
  SCOPED_TRACE(c.what);
  ClearResultWrite& r = Open(c.run);
  EXPECT_EQ(int(std::floor(r.Hyouka100 / 10)), c.rawIndex);
  EXPECT_EQ(r.i, c.index);
  EXPECT_EQ(r.GradeLetter(), c.letter);
  EXPECT_EQ(game.Find("GradeBadge").Component<mox::UiImage>()->sprite.Name(), c.picture);
  EXPECT_TRUE(game.log().Contains("得点：" + std::to_string(c.rawIndex)));
  if (*c.logged)
    EXPECT_TRUE(game.log().Contains(c.logged));
  else
    EXPECT_FALSE(game.log().Contains("grade index")) << "a grade inside the table is not moved";
}

INSTANTIATE_TEST_SUITE_P(
    StoredRuns, GradeTableEdges,
    ::testing::Values(ClampCase{"an hour and a half with 60 misses",
                                {1, 0, -1, 60, 90, 0},
                                -3,
                                0,
                                "E",
                                "Grades:e",
                                "grade index -3 is below the first grade: shown as grade 0"},
                      ClampCase{"the lowest figure inside", {1, 0, -1, 45, 59, 0}, 0, 0, "E", "Grades:e", ""},
                      ClampCase{"a huge EASY score",
                                {0, 3000000, 3000000, 0, 0, 0},
                                29,
                                9,
                                "SS",
                                "Grades:ss",
                                "grade index 29 is above the last grade: shown as grade 9"},
                      ClampCase{"the highest inside", {0, 0, -1, 0, 0, 0}, 9, 9, "SS", "Grades:ss", ""},
                      ClampCase{
                          "the worked NORMAL run", {1, 300000, -1, 3, 12, 0}, 8, 8, "S", "Grades:s", ""}));

TEST_F(ResultScreen, ShowsTheSixLinesOfTheRun) {
  OS::Ver = "1.2.0";
  game.store().SetString(save_keys::kName, "Pip");
  Open({1, 300000, -1, 3, 12, 5});
  EXPECT_EQ(Shown("ResultName"), "NAME:Pip");
  EXPECT_EQ(Shown("ResultVersion"), "v.1.2.0");
  EXPECT_EQ(Shown("ResultLevel"), "LEVEL:NORMAL");
  EXPECT_EQ(Shown("ResultScore"), "SCORE:300000");
  EXPECT_EQ(Shown("ResultTime"), "TIME:12m 5s");
  EXPECT_EQ(Shown("ResultMiss"), "MISS:3");
  EXPECT_EQ(Shown("RatingFigures"), "Time 120.0 · Score 27.3 · Misses 99.0\nAverage 82.1 · Grade S");
  EXPECT_EQ(Shown("BestNormal"), "Hi:250000");
  ASSERT_NE(Any("BestEasy"), nullptr);
  EXPECT_FALSE(Any("BestEasy")->ActiveSelf()) << "only the run's mode shows its best";
  ASSERT_NE(Any("NewRecord"), nullptr);
  EXPECT_FALSE(Any("NewRecord")->ActiveSelf());
}

TEST_F(ResultScreen, TheResultTextCarriesTheGradeLetterBetweenCornerBrackets) {
  OS::Ver = "1.2.0";
  game.store().SetString(save_keys::kName, "Mox");
  EXPECT_EQ(Open({1, 300000, -1, 3, 12, 5}).ResultText(),
            "【モックス探検記 v.1.2.0】MoxさんがNORMALモードをクリアしました!\n"
            "クリアタイム:12分5秒\n"
            "スコア:300000点\n"
            "ミスした回数:3回\n"
            "総合評価:『S』\n"
            "#モックス探検記 #MoxQuest ");
}

TEST_F(ResultScreen, ANameNeverStoredReadsMoxAndLargeScoresReadAsFloats) {
  Open({3, 12345678, -1, 0, 0, 0});
  EXPECT_EQ(Shown("ResultName"), "NAME:mox");
  EXPECT_EQ(Shown("ResultScore"), "SCORE:1.234568E+07");
  EXPECT_EQ(Shown("ResultLevel"), "LEVEL:CHAOS");
}

TEST_F(ResultScreen, ARecordIsShownAndTheFiguresAreLoggedInOrder) {
  ClearResultWrite& r = Open({2, 600000, 600000, 1, 25, 0});
  EXPECT_TRUE(game.Find("NewRecord").ActiveSelf());
  EXPECT_FLOAT_EQ(r.Hiscore, 600000);
  const auto lines = game.log().Captured();
  const auto first = std::find(lines.begin(), lines.end(), "Time100:87.5");
  ASSERT_NE(first, lines.end());
  const std::vector<std::string> logged(first, std::min(first + 7, lines.end()));
  EXPECT_EQ(logged, (std::vector<std::string>{"Time100:87.5", "newrecord", "score100:47.27273", "miss100:113",
                                              "得点100：82.59091", "得点：8", "S"}));
}

TEST_F(ResultScreen, AModeOutsideTheFourKeepsTheScenesLevelLineAndNoBest) {
  ClearResultWrite& r = Open({7, 0, -1, 0, 0, 0});
  EXPECT_EQ(r.Level, 7);
  EXPECT_EQ(r.Levelnow, "");
  EXPECT_FLOAT_EQ(r.Hiscore, 0);
  EXPECT_EQ(Shown("ResultLevel"), "LEVEL:");
}

TEST_F(ResultScreen, ShowsThePictureOfTheRouteTakenThroughLevelTwo) {
  for (int route : {0, 1}) {
    SCOPED_TRACE(route);
    game.store().SetInt(save_keys::RootLevel(2), route);
    Open({1, 0, -1, 0, 0, 0});
    mox::Entity& picture = game.Find("ResultRoute");
    EXPECT_EQ(picture.Component<mox::UiImage>()->sprite.Name(),
              route == 0 ? "RoutePicture:route_a" : "RoutePicture:route_b");
  }
}

}  // namespace
