#include "stage/door1script.h"

#include <gtest/gtest.h>

#include "core/os.h"
#include "core/save_keys.h"
#include "platform/render/sprite_renderer.h"
#include "player/level_end_flags.h"
#include "player/player.h"
#include "stage/stage_scene.h"

namespace {

using mox::testing::CopyGameData;
using mox::testing::TempDir;
using mox::testing::TestGame;
using stage_test::PlayInput;
using stage_test::StageScene;

struct DoorFixture : ::testing::Test {
  TempDir data;
  std::unique_ptr<TestGame> game;
  void SetUp() override {
    CopyGameData(data, {"L12", "L27"});
    game = std::make_unique<TestGame>(stage_test::StageOptions(data.path()));
  }
  mox::Engine& engine() { return game->engine(); }
  // The door stands 4 units right of Mox; once the scene's start freeze has passed, Mox steps into it.
  void LoadDoor(const std::string& fields) {
    ASSERT_TRUE(game->LoadSceneJson(StageScene(R"({"template": "Door", "name": "Door", "position": [4, 0.5],
      "fields": {"door1script": {"Player": "Mox")" +
                                               (fields.empty() ? "" : ", " + fields) + "}}}"),
                                    "L11"))
        << ::testing::PrintToString(game->log().Captured());
    game->RunSeconds(0.5);
    ASSERT_EQ(door().count, 0);
    engine().Find("Mox")->SetPosition({4, 0.5f});
  }
  door1script& door() { return *engine().Find("Door")->Get<door1script>(); }
  Player& player() { return *engine().Find("Mox")->Get<Player>(); }
  bool FadeShown() { return engine().Find("DoorFade") != nullptr; }
};

TEST_F(DoorFixture, OpensOnlyWithUpAtExactlyOneOrOnContactWhereTheSchemeSaysSo) {
  struct Case {
    const char* name;
    float up;
    const char* fields;
    bool android;
    int softKey;
    bool opens;
  };
  for (const Case c :
       {Case{"up held", 1, "", false, 0, true}, Case{"stick nearly up", 0.99f, "", false, 0, false},
        Case{"stick half up", 0.5f, "", false, 0, false}, Case{"no input", 0, "", false, 0, false},
        Case{"down held", -1, "", false, 0, false}, Case{"autoload", 0, "\"autoload\": true", false, 0, true},
        Case{"Android", 0, "", true, 0, true}, Case{"Joy-Con scheme", 0, "", false, 2, true},
        Case{"soft keys", 0, "", false, 1, false}}) {
    SCOPED_TRACE(c.name);
    game = std::make_unique<TestGame>(stage_test::StageOptions(data.path()));
    OS::And = c.android;
    game->store().SetInt(save_keys::kSoftKey, c.softKey);
    LoadDoor(c.fields);
    if (c.up != 0) PlayInput(engine(), "0 axis Vertical " + std::to_string(c.up) + "\n");
    game->RunSeconds(0.1);
    EXPECT_EQ(door().count, c.opens ? 1 : 0);
    EXPECT_EQ(FadeShown(), c.opens);
    EXPECT_EQ(player().DEMO, c.opens) << "opening freezes the character in its demo state";
  }
}

TEST_F(DoorFixture, LoadsTheNextSectionAFifthOfASecondAfterOpening) {
  LoadDoor("");
  PlayInput(engine(), "0 axis Vertical 1\n");
  ASSERT_TRUE(game->RunUntil([&] { return door().count == 1; }, 1));
  const double opened = engine().GetTime().time;
  game->RunSeconds(0.18);
  EXPECT_EQ(door().async, nullptr) << "no load before 0.2 s";
  ASSERT_TRUE(game->RunUntil([&] { return engine().ActiveScene() != "L11"; }, 2));
  EXPECT_EQ(engine().ActiveScene(), "L12") << "\"L\" + NEXT";
  EXPECT_NEAR(engine().GetTime().time - opened, 0.2, 2.5 / 60) << "loaded as soon as its plan is ready";
}

TEST_F(DoorFixture, OpensOnceAndMojiLoadsTheNamedScene) {
  LoadDoor(R"("moji": true, "NEXTstring": "L27")");
  PlayInput(engine(), "0 axis Vertical 1\n");
  game->RunSeconds(0.1);
  ASSERT_EQ(door().count, 1);
  engine().Destroy(*engine().Find("DoorFade"));
  game->RunSeconds(0.15);
  EXPECT_FALSE(FadeShown()) << "held up in the used door, it does not open again";
  EXPECT_TRUE(game->RunUntil([&] { return engine().ActiveScene() == "L27"; }, 2));
}

TEST_F(DoorFixture, MidBossDoorStaysHiddenAndShutUntilAMidBossFalls) {
  for (bool* flag : {&LevelEndFlags::enemy1SemiBossBreak, &LevelEndFlags::boss3SemiBossBreak,
                     &LevelEndFlags::arraiSemiBossBreak}) {
    game = std::make_unique<TestGame>(stage_test::StageOptions(data.path()));
    LoadDoor("\"semiboss\": true");
    auto* sprite = engine().Find("Door")->Component<mox::SpriteRenderer>();
    EXPECT_EQ(engine().Find("Door")->LayerName(), "UI");
    EXPECT_EQ(sprite->colour.a, 0);
    PlayInput(engine(), "0 axis Vertical 1\n");
    game->RunSeconds(0.5);
    EXPECT_EQ(door().count, 0) << "the character does not touch the layer UI";
    *flag = true;
    game->RunSeconds(0.1);
    EXPECT_EQ(engine().Find("Door")->LayerName(), "move");
    EXPECT_EQ(sprite->colour, (mox::Colour{1, 1, 1, 1}));
    EXPECT_EQ(door().count, 1) << "shown, it opens to the up held all along";
  }
}

}  // namespace
