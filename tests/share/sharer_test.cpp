#include "share/sharer.h"

#include <gtest/gtest.h>

#include "core/os.h"
#include "core/save_keys.h"
#include "harness/test_game.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_text.h"
#include "score/timer_script.h"
#include "share/endless_run_record.h"
#include "share/share_texts.h"

namespace {

using mox::testing::TestGame;

struct Sharer : ::testing::Test {
  TestGame game;
  // A screen with one sharer; ENDLESS and COM as a scene would set them.
  シェアするやつ& Open(bool endless, const std::string& com = "") {
    const std::string json = R"({"entities": [{"name": "Sharer", "behaviours": [{"type": "シェアするやつ",
      "fields": {"Endless": )" +
                             std::string(endless ? "true" : "false") + R"(, "com": ")" + com + R"("}}]}]})";
    EXPECT_TRUE(game.LoadSceneJson(json));
    game.RunFrames(1);
    return *game.Find("Sharer").Get<シェアするやつ>();
  }
  void StoreRun() {
    OS::Ver = "1.2.0";
    game.store().SetString(save_keys::kName, "Mox");
    game.store().SetInt(save_keys::kLevel, 1);
    game.store().SetString(save_keys::kLevelAct, "LEVEL2A-Act1");
    game.store().SetInt(save_keys::kScore, 123450);
    game.store().SetInt(save_keys::kMiss, 3);
    TimerScript::minute = 12;
    TimerScript::outputsecond = 5;
  }
  std::string SheetText() {
    mox::Entity* e = game.engine().Find("Share Text");
    return e && e->ActiveInHierarchy() ? e->Component<mox::UiText>()->text : "";
  }
};

TEST_F(Sharer, StoryProgressTextIsTheFiveLinesByteForByte) {
  StoreRun();
  const std::string text = Open(false).StoryText();
  EXPECT_EQ(
      text,
      "【モックス探検記 v.1.2.0 ストーリーモード】MoxさんがNORMALモードでLEVEL2A-Act1まで到達しました!\n"
      "現在のタイム:12分5秒\n"
      "スコア:123450点\n"
      "ミスした回数:3回\n"
      "#モックス探検記 #MoxQuest ");
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4);
  EXPECT_TRUE(game.log().Contains(text)) << "the screen logs the text it would share";
}

TEST_F(Sharer, TheScreensWordsFollowTheMissCountAndMissingValuesFallBack) {
  OS::Ver = "1.2.0";
  const std::string text = Open(false, "（ボス前）").StoryText();
  EXPECT_EQ(text,
            "【モックス探検記 v.1.2.0 "
            "ストーリーモード】moxさんがEASYモードで！取得できませんでした！まで到達しました!\n"
            "現在のタイム:0分0秒\n"
            "スコア:0点\n"
            "ミスした回数:0回（ボス前）\n"
            "#モックス探検記 #MoxQuest ");
}

TEST_F(Sharer, AModeOutsideTheFourLeavesTheModeNameOut) {
  StoreRun();
  game.store().SetInt(save_keys::kLevel, 9);
  EXPECT_NE(Open(false).StoryText().find("Moxさんがモードで"), std::string::npos);
}

TEST_F(Sharer, EndlessDistanceHasExactlyOneDecimalAndIsReadAgainOnEachPress) {
  OS::Ver = "1.2.0";
  game.store().SetString(save_keys::kName, "Mox");
  EndlessRunRecord::到達距離 = 153.27f;
  EndlessRunRecord::ThisStageLevel = 3;
  シェアするやつ& sharer = Open(true);
  EXPECT_EQ(sharer.EndlessText(),
            "【モックス探検記 v.1.2.0 エンドレスモード】MoxさんがLEVEL3で153.3m地点まで到達しました!\n"
            "#モックス探検記 #MoxQuest ");
  EndlessRunRecord::到達距離 = 80;
  EndlessRunRecord::ThisStageLevel = 5;
  sharer.ShareE();
  EXPECT_EQ(sharer.EndlessText(),
            "【モックス探検記 v.1.2.0 エンドレスモード】MoxさんがLEVEL5で80.0m地点まで到達しました!\n"
            "#モックス探検記 #MoxQuest ");
  ASSERT_TRUE(game.RunUntil([&] { return !SheetText().empty(); }, 2));
  EXPECT_EQ(SheetText(), sharer.EndlessText());
}

TEST_F(Sharer, TheSheetOpensOneSecondAfterThePressWithTheTextBuiltAtTheEndOfThatFrame) {
  StoreRun();
  シェアするやつ& sharer = Open(false);
  sharer.Share();
  game.RunSeconds(0.9);
  EXPECT_EQ(SheetText(), "") << "the sheet waits a second";
  game.RunSeconds(0.2);
  EXPECT_EQ(SheetText(), sharer.StoryText());
  EXPECT_EQ(game.Find("Share Link").Component<mox::UiText>()->text, "https://moxquest.example/store")
      << "the store page goes with it";
}

TEST(ShareTexts, ScoresAreFloatsInGeneralFormat) {
  const struct {
    float value;
    const char* text;
  } cases[] = {{0, "0"},
               {123450, "123450"},
               {9999999, "9999999"},
               {10000000, "1E+07"},
               {12345678, "1.234568E+07"},
               {27.272727f, "27.27273"},
               {-28.5f, "-28.5"}};
  for (auto& c : cases) EXPECT_EQ(share_texts::General(c.value), c.text) << c.text;
}

TEST(ShareTexts, EndlessDistancesHaveOneDecimal) {
  const struct {
    float value;
    const char* text;
  } cases[] = {{153.27f, "153.3"}, {80, "80.0"}, {0, "0.0"}, {12.04f, "12.0"}, {999.96f, "1000.0"}};
  for (auto& c : cases) EXPECT_EQ(share_texts::OneDecimal(c.value), c.text) << c.text;
}

}  // namespace
