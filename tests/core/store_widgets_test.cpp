#include <gtest/gtest.h>

#include "core/save_keys.h"
#include "core/save_store_button.h"
#include "core/save_user_name_script.h"
#include "harness/test_game.h"
#include "platform/ui/ui_input_field.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

namespace {

using mox::testing::TestGame;

TEST(StoreWidgets, AnEmptyTypedNameIsStoredThenReplacedByTheDefaultAtTheNextStep) {
  TestGame game;
  ASSERT_TRUE(game.LoadSceneJson(R"({"entities": [
    {"name": "Field", "rect": {"size": [400, 60]}, "inputField": {},
     "behaviours": [{"type": "SaveUserNameScript"}]},
    {"name": "Shown", "rect": {"size": [400, 60]}, "text": {"text": ""}, "behaviours": [{"type": "Namewhite"}]}]})",
                                 "Settings"));
  game.RunFrames(1, 0.02f);
  // No name has been stored yet, so the label already shows the default.
  EXPECT_EQ(game.Find("Shown").Component<mox::UiText>()->text, "Your name: Mox");
  auto* field = game.Find("Field").Component<mox::UiInputField>();
  field->SetText("モックス");
  game.Find("Field").Get<SaveUserNameScript>()->Namechange();
  EXPECT_EQ(game.store().GetString(save_keys::kName, ""), "モックス");
  field->SetText("");
  game.Find("Field").Get<SaveUserNameScript>()->Namechange();
  // The fallback "?" tells a stored empty string from a key that was never written, which "" could
  // not.
  EXPECT_EQ(game.store().GetString(save_keys::kName, "?"), "") << "an empty name is stored too";
  // Within this one frame the label takes the empty name and the store then gets the default back.
  // Text and store therefore differ until the next frame, when the label shows "Mox".
  game.RunFrames(1, 0.02f);
  EXPECT_EQ(game.Find("Shown").Component<mox::UiText>()->text, "Your name: ");
  EXPECT_EQ(game.store().GetString(save_keys::kName, ""), "Mox");
  game.RunFrames(1, 0.02f);
  EXPECT_EQ(game.Find("Shown").Component<mox::UiText>()->text, "Your name: Mox");
}

TEST(StoreWidgets, ClearsHideMenuItemsOfTheirModeAndEasierOnesAndSizeTheStarRows) {
  for (bool chaosCleared : {false, true}) {
    SCOPED_TRACE(chaosCleared);
    TestGame game;
    if (chaosCleared) game.store().SetInt(save_keys::ModeStar(3), 1);
    // Gives 0 in the first pass and 2 in the second, so a count that is written but 0 is covered
    // as well as a real one.
    game.store().SetInt(save_keys::ModeStar(1), 2 * chaosCleared);
    ASSERT_TRUE(game.LoadSceneJson(R"({"entities": [
      {"name": "M0", "behaviours": [{"type": "クリア回数でデストロイ", "fields": {"mode": 0}}]},
      {"name": "M3", "behaviours": [{"type": "クリア回数でデストロイ", "fields": {"mode": 3}}]},
      {"name": "M9", "behaviours": [{"type": "クリア回数でデストロイ", "fields": {"mode": 9}}]},
      {"name": "Stars", "behaviours": [{"type": "クリア回数星表示", "fields": {"e": "E", "n": "N", "h": "H", "c": "C"}}]},
      {"name": "E", "rect": {}}, {"name": "N", "rect": {}}, {"name": "H", "rect": {}}, {"name": "C", "rect": {}}]})",
                                   "Title"));
    game.RunFrames(1);
    // M0 goes because harder modes were cleared, though mode 0 itself never was; M3 goes because
    // of its own clear.
    EXPECT_EQ(game.engine().Find("M0") != nullptr, !chaosCleared);
    EXPECT_EQ(game.engine().Find("M3") != nullptr, !chaosCleared);
    EXPECT_NE(game.engine().Find("M9"), nullptr) << "an unknown mode never hides";
    // A row is 50 wide for each clear and always 50 high: one clear of mode 3 makes C 50 wide, two
    // of mode 1 make N 100, none of mode 0 leaves E at 0.
    EXPECT_EQ(game.Find("C").Component<mox::UiRect>()->Size(), (mox::Vec2{chaosCleared ? 50.0f : 0.0f, 50}));
    EXPECT_EQ(game.Find("N").Component<mox::UiRect>()->Size(), (mox::Vec2{chaosCleared ? 100.0f : 0.0f, 50}));
    EXPECT_EQ(game.Find("E").Component<mox::UiRect>()->Size(), (mox::Vec2{0, 50}));
  }
}

// key has to repeat the KEY inside fields, since the test writes the store under key and the
// behaviour looks under KEY. Numbers are given as text too.
struct SwitchCase {
  const char* fields;
  const char* key;
  const char* stored;  // nullptr: never written
  bool shown;
};

class StoredValueSwitch : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(StoredValueSwitch, ShowsOrHidesItsEntityByTheStoredValue) {
  const SwitchCase c = GetParam();
  TestGame game;
  if (c.stored) {
    // The type to store is found by searching the JSON text, so a string case must spell "INT":
    // false with exactly this spacing. Otherwise its value goes to std::stoi, which throws on text
    // such as ABC.
    if (std::string(c.fields).find("\"INT\": false") != std::string::npos)
      game.store().SetString(c.key, c.stored);
    else
      game.store().SetInt(c.key, std::stoi(c.stored));
  }
  ASSERT_TRUE(game.LoadSceneJson(std::string(R"({"entities": [{"name": "Target", "active": false},
    {"name": "Switch", "behaviours": [{"type": "SaveStoreの内容でデストロイ", "fields": )") +
                                     c.fields + "}]}]}",
                                 "Title"));
  game.RunFrames(1);
  EXPECT_EQ(game.engine().Find("Target") != nullptr, c.shown) << c.fields;
}

// In the third row the stored 3 equals the compared 3, but TF false turns the answer round and the
// target is not shown. In the last two rows ABC is compared with "0", which hides it, and with
// ABC, which shows it.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredValueSwitch,
    ::testing::Values(SwitchCase{R"({"KEY": "MakeData", "des": "Target"})", "MakeData", nullptr, true},
                      SwitchCase{R"({"KEY": "MakeData", "des": "Target"})", "MakeData", "3", false},
                      SwitchCase{R"({"KEY": "MakeData", "INT比較": 3, "TF": false, "des": "Target"})",
                                 "MakeData", "3", false},
                      SwitchCase{R"({"INT": false, "KEY": "ID", "STRING比較": "0", "des": "Target"})", "ID",
                                 "ABC", false},
                      SwitchCase{R"({"INT": false, "KEY": "ID", "STRING比較": "ABC", "des": "Target"})", "ID",
                                 "ABC", true}));

TEST(StoreWidgets, RouteIsRecordedAndItsPictureShownOnlyForAKnownIndex) {
  mox::testing::TempDir data;
  mox::testing::CopyGameData(data);
  // The route templates are written before the game is created on this directory, so they are
  // there when a picture is asked for.
  data.Write("templates/RouteA.json", R"({"name": "RouteA"})");
  data.Write("templates/RouteB.json", R"({"name": "RouteB"})");
  TestGame game(data.path());
  ASSERT_TRUE(game.LoadSceneJson(R"({"entities": [{"name": "R", "behaviours": [{"type": "whichrootSave",
    "fields": {"number": 1}}]}]})",
                                 "Level20"));
  game.RunFrames(1);
  // The level comes from the scene name and the value from the number field: number 1 in Level20
  // is stored as route 1 of level 2.
  EXPECT_EQ(game.store().GetInt(save_keys::RootLevel(2), -1), 1);
  // With MODE on, the behaviour reads the route instead of recording it. The stored number counts
  // from 0 into map, so 1 picks RouteB, placed at mapxyz.
  const char* show = R"({"entities": [{"name": "R", "behaviours": [{"type": "whichrootSave",
    "fields": {"MODE": true, "map": ["RouteA", "RouteB"], "mapxyz": [4, 5]}}]}]})";
  ASSERT_TRUE(game.LoadSceneJson(show, "RESULT"));
  game.RunFrames(1);
  ASSERT_NE(game.engine().Find("RouteB"), nullptr);
  EXPECT_EQ(game.engine().Find("RouteB")->Position(), (mox::Vec2{4, 5}));
  // map has two entries, so 7 is out of range: neither picture may appear, and the log says why.
  game.store().SetInt(save_keys::RootLevel(2), 7);
  ASSERT_TRUE(game.LoadSceneJson(show, "RESULT"));
  game.RunFrames(1);
  EXPECT_EQ(game.engine().Find("RouteA"), nullptr);
  EXPECT_EQ(game.engine().Find("RouteB"), nullptr);
  EXPECT_TRUE(game.log().Contains("route 7 of level 2 has no picture"));
}

TEST(StoreWidgets, StoreButtonWritesItsArgumentUnderItsKey) {
  TestGame game;
  ASSERT_TRUE(game.LoadSceneJson(R"({"entities": [{"name": "B", "behaviours": [{"type": "SaveStoreButton",
    "fields": {"key": "MakeData"}}]}]})",
                                 "TitleEditDataSelect"));
  game.Find("B").Get<SaveStoreButton>()->Intdayo(4);
  EXPECT_EQ(game.store().GetInt(save_keys::kMakeData, 0), 4);
  // The same key takes a string after an int, and reading it as a string gives the newer value.
  game.Find("B").Get<SaveStoreButton>()->Stringdayo("x");
  EXPECT_EQ(game.store().GetString(save_keys::kMakeData, ""), "x");
}

}  // namespace
