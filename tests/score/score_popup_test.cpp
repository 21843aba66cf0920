// The score pop-up (number and badge) and the layer-switching effect.
#include <gtest/gtest.h>

#include "core/save_keys.h"
#include "harness/test_game.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "score/score_ui_number.h"

namespace {

using mox::testing::TestGame;

struct PopupFixture : ::testing::Test {
  TestGame game;
  void SetUp() override {
    ASSERT_TRUE(game.LoadSceneJson(
        R"({"entities": [{"name": "Score", "text": {"text": ""}, "behaviours": [{"type": "ScoreScript"}]}]})",
        "L12"));
    game.RunFrames(1);
  }
  // An EASY gain of POINTS, then the pop-up that an enemy spawns with it.
  mox::Entity& Popup(int points) {
    game.Find("Score").SendMessage("ScoreUp", points);
    mox::Entity* popup = game.engine().Spawn("UpScore", {0, 0});
    EXPECT_NE(popup, nullptr);
    game.RunSeconds(0.1);
    return *popup;
  }
};

struct Grade {
  int gain;
  const char* badge;
};

TEST_F(PopupFixture, ShowsTheLastGainAndGradesIt) {
  for (const Grade g : {Grade{30000, "ScoreBadge:fantastic"}, Grade{12000, "ScoreBadge:great"},
                        Grade{7000, "ScoreBadge:cool"}, Grade{4999, "ScoreBadge:none"}}) {
    SCOPED_TRACE(g.gain);
    mox::Entity& popup = Popup(g.gain);
    auto* number = popup.FindChild("UpScoreNumber");
    auto* badge = popup.FindChild("UpScoreBadge");
    ASSERT_TRUE(number && badge);
    EXPECT_EQ(number->Component<mox::TextMesh>()->text, std::to_string(g.gain));
    EXPECT_EQ(number->Component<mox::TextMesh>()->SortingLayerName(), "NEWUI");
    EXPECT_EQ(badge->Component<mox::SpriteRenderer>()->GetSprite().Name(), g.badge);
  }
}

TEST_F(PopupFixture, NumberWaitsForTheScoreAndMayBeBlack) {
  ASSERT_TRUE(game.LoadSceneJson(R"({"entities": [
    {"name": "Score", "text": {"text": ""}, "behaviours": [{"type": "ScoreScript"}]},
    {"name": "Number", "textMesh": {"text": "?", "layer": "Default"},
     "behaviours": [{"type": "ScoreUInumber", "fields": {"brack": true}}]}]})",
                                 "L12"));
  game.RunFrames(1);
  // The gain arrives after the pop-up has started: it still shows it.
  game.engine().Find("Score")->SendMessage("ScoreUp", 200);
  auto* text = game.Find("Number").Component<mox::TextMesh>();
  EXPECT_EQ(text->text, "?");
  EXPECT_EQ(text->SortingLayerName(), "NEWUI");
  EXPECT_EQ(text->colour, (mox::Colour{0, 0, 0, 1}));
  game.RunSeconds(0.05);
  EXPECT_EQ(text->text, "200");
  EXPECT_EQ(game.Find("Number").Get<ScoreUInumber>()->upscore, 200);
}

TEST(Particletest, SwitchesItsDrawingLayerEverySecond) {
  TestGame game;
  ASSERT_TRUE(game.LoadSceneJson(R"({"entities": [
    {"name": "Sparkle", "sprite": "Shot:ball", "behaviours": [{"type": "particletest"}]}]})"));
  struct At {
    double t;
    const char* layer;
  };
  double now = 0;
  for (const At a :
       {At{0.9, "Default"}, At{1.1, "NEWUI"}, At{1.9, "NEWUI"}, At{2.1, "Default"}, At{3.1, "NEWUI"}}) {
    SCOPED_TRACE(a.t);
    game.RunSeconds(a.t - now);
    now = a.t;
    EXPECT_EQ(game.Find("Sparkle").Component<mox::SpriteRenderer>()->SortingLayerName(), a.layer);
  }
}

}  // namespace
