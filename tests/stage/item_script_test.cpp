#include "stage/item_script.h"

#include <gtest/gtest.h>

#include "core/save_keys.h"
#include "harness/test_game.h"
#include "score/coin_script.h"
#include "score/score_script.h"

namespace {

using mox::testing::TestGame;

// Records the life given back, as the life gauge will.
class HealProbe : public mox::Behaviour {
 public:
  int healed = 0;
  void LifeUp(int hp) { healed += hp; }
};

struct ItemCase {
  const char* name;
  const char* item;
  int healed;
  int coins;
  int score;
  bool popup;
};

// The character walks into the item; the heads-up display is found by its names.
TEST(ItemScript, TakenOnceHealsScoresAndAddsACoinOrShowsItsPopup) {
  for (const ItemCase c :
       {ItemCase{"coin", "Coin", 10, 1, 10, false}, ItemCase{"heal item", "HealItem", 100, 0, 50, true}}) {
    SCOPED_TRACE(c.name);
    mox::testing::TestGameOptions o;
    o.registerExtra = [](mox::BehaviourRegistry& r) {
      r.Add<HealProbe>("HealProbe").Method("LifeUp", &HealProbe::LifeUp);
    };
    TestGame game(o);
    ASSERT_TRUE(game.LoadSceneJson(R"({"entities": [
      {"name": "Score", "text": {"text": ""}, "behaviours": [{"type": "ScoreScript"}]},
      {"name": "Coin", "text": {"text": ""}, "behaviours": [{"type": "CoinScript"}]},
      {"name": "Hp", "behaviours": [{"type": "HealProbe"}]},
      {"template": ")" + std::string(c.item) +
                                       R"(", "name": "Item", "position": [2, 1]},
      {"name": "Mox", "tag": "Player", "layer": "Player", "position": [0, 0.3],
       "body": {"gravityScale": 0, "velocity": [4, 0]},
       "colliders": [{"shape": "capsule", "offset": [0, 0.7], "size": [0.8, 1.4]},
                     {"shape": "box", "offset": [0, 0.15], "size": [0.6, 0.3]}]}]})",
                                   "L12"));
    ASSERT_TRUE(game.RunUntil([&] { return game.engine().Find("Item") == nullptr; }, 1));
    EXPECT_EQ(game.engine().Find("HealPopup") != nullptr, c.popup);
    game.RunSeconds(0.5);
    EXPECT_EQ(game.Find("Hp").Get<HealProbe>()->healed, c.healed);
    EXPECT_EQ(CoinScript::coin, c.coins);
    EXPECT_EQ(game.store().GetInt(save_keys::kScore, 0), c.score);
    EXPECT_EQ(ScoreScript::upscore, 0) << "a pick-up shows no gain";
  }
}

}  // namespace
