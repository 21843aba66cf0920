#include "stage/item_script.h"

#include <gtest/gtest.h>

#include "core/call_stage1_script.h"
#include "harness/test_game.h"
#include "platform/ui/ui_rect.h"
#include "player/life_script.h"
#include "score/coin_script.h"
#include "score/score_script.h"

namespace {

using mox::testing::TestGame;

// The counters, the gauge and an item with FIELDS dropped onto a body tagged "Player".
std::string World(const std::string& fields) {
  return R"({"entities": [
    {"name": "Score", "rect": {"size": [100, 40]}, "text": {"text": ""}, "behaviours": [{"type": "ScoreScript"}]},
    {"name": "Coin", "rect": {"size": [100, 40]}, "text": {"text": ""}, "behaviours": [{"type": "CoinScript"}]},
    {"name": "Life", "rect": {"size": [500, 89]}, "behaviours": [{"type": "LifeScript"}]},
    {"name": "Catcher", "tag": "Player", "layer": "Player", "position": [0, 0], "body": {"type": "kinematic"},
     "colliders": [{"shape": "box", "size": [2, 2]}]},
    {"name": "Item", "layer": "Zone", "position": [0, 0], "body": {"gravityScale": 0},
     "colliders": [{"shape": "circle", "radius": 0.4, "trigger": true}],
     "behaviours": [{"type": "ItemScript", "fields": {"lifeScript": "Life", "Score": "Score", "Coin": "Coin",
                                                      "ScoreUpUI": "Burst")" +
         (fields.empty() ? "" : ", " + fields) + "}}]}]}";
}

TEST(ItemScript, TakenOnceItHealsScoresAndAddsACoinOrShowsItsScore) {
  struct Case {
    const char* fields;
    float gauge;
    int coins;
    bool popUp;
  };
  for (const Case c : {Case{"", 410, 1, false}, Case{"\"coin\": false, \"healPoint\": 30", 430, 0, true}}) {
    SCOPED_TRACE(c.fields);
    TestGame game;
    CallStage1Script::level = 1;
    LifeScript::savelife = 100;
    ASSERT_TRUE(game.LoadSceneJson(World(c.fields)));
    game.RunFrames(3, 0.02f);
    EXPECT_EQ(game.engine().Find("Life")->Component<mox::UiRect>()->Size().x, c.gauge);
    EXPECT_EQ(game.engine().Find("Item"), nullptr);
    EXPECT_EQ(CoinScript::coin, c.coins);
    EXPECT_EQ(ScoreScript::score, 10 * 1) << "ScoreUpNotUI";
    EXPECT_EQ(game.engine().Find("Burst") != nullptr, c.popUp);
  }
}

}  // namespace
