#include "player/scroll.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/call_stage1_script.h"
#include "harness/test_game.h"
#include "platform/base/data_error.h"
#include "platform/base/palette.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera_view.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/window.h"
#include "player/bullet_script.h"
#include "player/life_script.h"
#include "player/player.h"

namespace {

using mox::testing::TestGame;

// The camera at (10, 6) above a long floor; the character at (PLAYER_X, 0.5); EXTRA entities after it.
std::string World(float playerX, const std::string& extra, const std::string& playerFields = "") {
  // Both extra and playerFields are spliced in as raw JSON after an existing element, so a
  // non-empty value must begin with its own comma. An empty string leaves the document valid.
  return R"({"entities": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [10, 6], "camera": {"orthographicSize": 7.9}},
    {"name": "Ground", "layer": "Ground", "position": [-20, 0], "tiles": {"rows": [")" +
         std::string(200, '#') + R"("], "cells": {"#": {}}}},
    {"name": "Mox", "tag": "Player", "layer": "Player", "position": [)" +
         std::to_string(playerX) + R"(, 0.5],
     "body": {"gravityScale": 2.5, "fixedRotation": true},
     "colliders": [{"shape": "capsule", "offset": [0, 0.7], "size": [0.8, 1.4], "friction": 0},
                   {"shape": "box", "offset": [0, 0.15], "size": [0.6, 0.3]}],
     "behaviours": [{"type": "Player", "fields": {"mainCamera": "Main Camera")" +
         playerFields + R"(}}]})" + extra + "]}";
}

struct ScrollFixture : ::testing::Test {
  TestGame game;
  mox::Engine& engine() { return game.engine(); }
  void Load(const std::string& json, const std::string& scene = "Test") {
    // Capture starts before the load so that a failed assertion below can print what was logged
    // during it.
    game.log().StartCapture();
    // ASSERT_TRUE returns from Load only; the calling test carries on after a failed load.
    ASSERT_TRUE(game.LoadSceneJson(json, scene)) << ::testing::PrintToString(game.log().Captured());
  }
  // Dereferences the result unchecked, so the entity must exist. Tests that expect an entity to be
  // gone ask engine().Find and compare with nullptr.
  mox::Entity& Find(const char* name) { return *engine().Find(name); }
  Player& player() { return *Find("Mox").Get<Player>(); }
};

TEST_F(ScrollFixture, ParallaxLayerMovesAgainstCameraByItsSpeed) {
  // playerFields continues an object that already has a field and so starts with a comma;
  // layerFields opens its object and must not. The follow row leaves autoDrift at 0 because its
  // expected move is derived from the camera's.
  struct Case {
    const char* name;
    std::string playerFields;
    std::string layerFields;
    bool followMode;
    float autoDrift;  // per step, in auto-scroll mode
  };
  CallStage1Script::level = 1;
  // With AUTO on the player alone the layer moves 0.5 per step; AUTO on the layer too raises that
  // to 1. Neither figure depends on how far the camera went.
  for (const Case& c :
       {Case{"follow", "", "\"scrollspeed\": 0.5, \"_fixed\": true", true, 0},
        Case{"auto-scroll", ", \"AUTO\": true", "\"scrollspeed\": 0.5, \"_fixed\": true", false, 0.5f},
        Case{"auto-scroll with own drift", ", \"AUTO\": true",
             "\"scrollspeed\": 0.5, \"_fixed\": true, \"AUTO\": true", false, 1}}) {
    SCOPED_TRACE(c.name);
    Load(World(25,
               R"(, {"name": "Layer", "position": [0, 3], "behaviours": [{"type": "Scroll", "fields": {)" +
                   c.layerFields + "}}]}",
               c.playerFields));
    game.RunFrames(1, 0.02f);
    for (int i = 0; i < 5; ++i) {
      // Both positions are sampled on either side of a single frame, so the differences are moves
      // per step and the starting positions drop out.
      const float cam = Find("Main Camera").Position().x;
      const float layer = Find("Layer").Position().x;
      game.RunFrames(1, 0.02f);
      const float camMove = Find("Main Camera").Position().x - cam;
      const float layerMove = Find("Layer").Position().x - layer;
      // Without this check a camera that never moved would make the expected follow move zero, and
      // a motionless layer would pass.
      ASSERT_GT(camMove, 0.001f);
      // At speed 0.5 a camera move of 0.2 must shift the layer by -0.1, against the camera.
      if (c.followMode)
        EXPECT_NEAR(layerMove, -0.5f * camMove, 1e-4f);
      else
        EXPECT_NEAR(layerMove, c.autoDrift, 1e-4f);
      EXPECT_EQ(Find("Layer").Position().y, 3);
    }
  }
}

TEST_F(ScrollFixture, ParallaxStopsDuringMissAndLosesSpeedAtGameOver) {
  Load(World(25,
             R"(, {"name": "Layer", "behaviours": [{"type": "Scroll", "fields": {"scrollspeed": 0.5}}]})"));
  game.RunFrames(2, 0.02f);
  LifeScript::miss = true;
  const float x = Find("Layer").Position().x;
  game.RunFrames(3, 0.02f);
  EXPECT_EQ(Find("Layer").Position().x, x);
  LifeScript::miss = false;
  LifeScript::gameOver = true;
  game.RunFrames(1, 0.02f);
  EXPECT_EQ(Find("Layer").Get<Scroll>()->scrollspeed, 0);
}

TEST_F(ScrollFixture, LoopMarkerMakesLayerLeapAhead) {
  // Layer and Marker start on the same spot, so they touch without either having to move. Gravity
  // and scrollspeed are both 0, which leaves the leap as the only source of movement: 0 + yokohaba
  // 30 = 30. A second leap within the three frames would give 60.
  Load(World(5, R"(, {"name": "Layer", "layer": "Zone", "position": [0, 20], "body": {"gravityScale": 0},
      "colliders": [{"shape": "box", "trigger": true}],
      "behaviours": [{"type": "Scroll", "fields": {"scrollspeed": 0, "yokohaba": 30, "YOKO": false}}]},
    {"name": "Marker", "tag": "loopobject", "layer": "Zone", "position": [0, 20], "colliders": [{"shape": "box"}]})"));
  game.RunFrames(3, 0.02f);
  EXPECT_NEAR(Find("Layer").Position().x, 30, 1e-4f);
}

TEST_F(ScrollFixture, ScrollChangeTriggerActsOnceWhenFirstSeen) {
  CallStage1Script::level = 1;
  // Near lies close enough to the camera to be seen at once, while Far at x 60 does not. Far
  // carries TATE and another speed, so acting on it too early would show up in the player's
  // fields.
  Load(World(5, R"(, {"name": "Near", "position": [20, 6], "bounds": {"size": [1, 16]},
      "behaviours": [{"type": "スクロールチェンジScript", "fields": {"player": "Mox", "YOKO": true, "YOKOAUTO": true,
        "YOKOlow": 4, "speed": 0.1}}]},
    {"name": "Far", "position": [60, 6], "bounds": {"size": [1, 16]},
      "behaviours": [{"type": "スクロールチェンジScript", "fields": {"player": "Mox", "YOKO": true, "TATE": true, "speed": 0.2}}]})"));
  game.RunFrames(2, 0.02f);
  EXPECT_TRUE(player().AUTO);
  EXPECT_FLOAT_EQ(player().AUTOSPEED, 0.1f);
  EXPECT_EQ(player().YOKOlow, 4);
  // The trigger removes its own entity after handing its values to the player.
  EXPECT_EQ(engine().Find("Near"), nullptr);
  EXPECT_NE(engine().Find("Far"), nullptr) << "out of view: not yet";
  EXPECT_FALSE(player().TATE);
  // Switched off by hand: a trigger still at work would turn it on again within the next five
  // frames.
  player().AUTO = false;
  game.RunFrames(5, 0.02f);
  EXPECT_FALSE(player().AUTO) << "a trigger acts only once";
}

TEST_F(ScrollFixture, ScrollChangeTriggerSendsDemoCommand) {
  Load(World(5, R"(, {"name": "Cut", "position": [20, 6], "bounds": {"size": [1, 16]},
      "behaviours": [{"type": "スクロールチェンジScript", "fields": {"player": "Mox", "DEMO": true, "DEMOLRkey": 1,
        "DEMOON": true}}]})"));
  game.RunFrames(2, 0.02f);
  EXPECT_TRUE(player().DEMO);
  EXPECT_TRUE(player().stop);
  EXPECT_EQ(player().DEMOmovekey, 1);
  // The trigger's fields do not mention YOKO, so this would catch a demo command that also wrote
  // the follow settings.
  EXPECT_TRUE(player().YOKO) << "a demo command leaves the follow alone";
}

TEST_F(ScrollFixture, CameraLockedLayerFollowsCameraByRate) {
  Load(World(5, R"(, {"name": "Far", "position": [0, 2], "behaviours": [{"type": "ScrollII", "fields": {
      "autofind": true, "RateX": 0.5, "FcameraPosX": 2, "DefaultPosX": 1, "Y": false}}]})"));
  game.RunFrames(1, 0.02f);
  Find("Main Camera").SetPosition({30, 6});
  game.RunFrames(1, 0.02f);
  // The expected place is (camera x + FcameraPosX) * RateX + DefaultPosX; with the camera at 30
  // that is (30 + 2) * 0.5 + 1 = 17. The camera's position is read back because it may have moved
  // again during the frame.
  EXPECT_NEAR(Find("Far").Position().x, (Find("Main Camera").Position().x + 2) * 0.5f + 1, 1e-4f);
  EXPECT_EQ(Find("Far").Position().y, 2);
}

TEST_F(ScrollFixture, MoveByCameraStartsWhenFirstSeenAndKeepsGoing) {
  // YOKO is off for the player so that the follow does not pull the camera away from where the
  // test puts it.
  Load(World(5, R"(, {"name": "Mover", "position": [50, 6], "body": {"gravityScale": 0}, "layer": "Zone",
      "colliders": [{"shape": "box", "trigger": true}],
      "behaviours": [{"type": "movebycamera", "fields": {"xspeed": -3}}]})",
             ", \"YOKO\": false"));
  game.RunFrames(5, 0.02f);
  auto* body = Find("Mover").Component<mox::RigidBody>();
  EXPECT_EQ(body->Velocity().x, 0) << "not seen yet";
  Find("Main Camera").SetPosition({45, 6});
  game.RunFrames(2, 0.02f);
  EXPECT_EQ(body->Velocity().x, -3);
  // Moving the camera back puts the mover out of view again. The unchanged velocity shows that
  // being seen starts it for good, and is not a condition tested anew.
  Find("Main Camera").SetPosition({10, 6});
  game.RunFrames(3, 0.02f);
  EXPECT_EQ(body->Velocity().x, -3) << "keeps moving once seen";
}

TEST_F(ScrollFixture, TimeScaleHolderHoldsGlobalScale) {
  Load(World(5,
             R"(, {"name": "Slow", "behaviours": [{"type": "時間遅くするくん", "fields": {"time": 0.5}}]})"));
  game.RunFrames(1);
  // Overwriting the scale by hand separates a behaviour that sets it once at the start from one
  // that keeps restoring it; only the second brings back 0.5.
  engine().GetTime().timeScale = 1;
  game.RunFrames(1);
  EXPECT_EQ(engine().GetTime().timeScale, 0.5f);
}

TEST_F(ScrollFixture, UvScrollMovesTheSharedMaterialAtItsSpeedPerSecond) {
  Load(World(5, R"(, {"name": "Water", "sprite": {"sprite": "Block:ground", "material": "sea"},
      "behaviours": [{"type": "UVScroll", "fields": {"scrollSpeedX": 0.5, "scrollSpeedY": -0.25}}]},
    {"name": "Water2", "sprite": {"sprite": "Block:ground", "material": "sea"}})"));
  // Long enough to wrap: the offset keeps moving at 0.5 a second instead of jumping back every second.
  const double start = engine().GetTime().time;
  for (const double until : {0.3, 1.3, 2.9, 4.7}) {
    game.RunSeconds(until - (engine().GetTime().time - start), 0.02f);
    const double t = engine().GetTime().time;
    const auto offset = Find("Water2").Component<mox::SpriteRenderer>()->SharedMaterial().textureOffset;
    EXPECT_NEAR(offset.x, float(t * 0.5 - std::floor(t * 0.5)), 1e-4f) << "at " << t << " s";
    EXPECT_NEAR(offset.y, float(t * -0.25 - std::floor(t * -0.25)), 1e-4f) << "at " << t << " s";
  }
}

TEST_F(ScrollFixture, ShotLeavesAheadWithCharacterVelocity) {
  struct Case {
    const char* name;
    float yoko;
    float tate;
    float vx;
    float vy;
  };
  // Running at 5 adds to the base speed, 11 + 5 = 16. Rising at 10 adds 12, giving 27 + 12 = 39,
  // while falling at -8 takes nothing off the 27.
  for (const Case& c : {Case{"standing", 0, 0, 11, 27}, Case{"running and rising", 5, 10, 16, 39},
                        Case{"falling", 0, -8, 11, 27}}) {
    SCOPED_TRACE(c.name);
    Load(World(5, ""));
    game.RunFrames(1, 0.02f);
    // Static values survive a reload, so each case writes both before spawning its shot.
    Player::YOKOBULLET = c.yoko;
    Player::TATEBULLET = c.tate;
    mox::Entity* shot = engine().Spawn("Shot", {5, 2});
    ASSERT_NE(shot, nullptr);
    // One millisecond is enough for the shot to start and keeps the reading close to the moment of
    // launch.
    game.RunFrames(1, 0.001f);
    auto* body = shot->Component<mox::RigidBody>();
    EXPECT_NEAR(body->Velocity().x, c.vx, 1e-3f);
    EXPECT_NEAR(body->Velocity().y, c.vy, 1e-3f);
    EXPECT_EQ(shot->LocalScale().x, -1);
  }
}

TEST_F(ScrollFixture, ShotGoneAfterTwoSeconds) {
  Load(World(5, ""));
  game.RunFrames(1);
  // A reference turns false once its entity is gone, where a plain pointer would dangle. The
  // checks at 1.9 s and 2.1 s bracket the two-second life.
  mox::EntityRef shot = engine().Spawn("Shot", {5, 2})->Ref();
  game.RunSeconds(1.9);
  EXPECT_TRUE(shot);
  game.RunSeconds(0.2);
  EXPECT_FALSE(shot);
}

// The practice course, played by the input script kept beside this test, reaches its end.
TEST(PracticeCourse, ScriptedRunEndsPastLastPlatform) {
  TestGame game;
  ASSERT_TRUE(game.LoadScene("L1000"));
  std::ifstream file(std::string(MOX_SOURCE_DATA_DIR) + "/../tests/player/l1000_run.script");
  ASSERT_TRUE(file);
  mox::DataErrors errors;
  auto script = mox::InputScript::Parse(file, "l1000_run.script", errors);
  ASSERT_TRUE(script);
  game.engine().System<mox::Input>()->Play(*script);
  mox::Entity& mox = *game.engine().Find("Mox");
  Player& player = *mox.Get<Player>();
  float lowest = 100;
  bool autoScrolled = false;
  // The condition returns false every time, so the run lasts the full 30 seconds. It serves as a
  // probe that records the lowest height and remembers whether AUTO was ever on, which the final
  // state alone could not tell.
  game.RunUntil(
      [&] {
        lowest = std::min(lowest, mox.Position().y);
        autoScrolled = autoScrolled || player.AUTO;
        return false;
      },
      30);
  EXPECT_TRUE(autoScrolled) << "the course's auto-scroll stretch was switched on";
  EXPECT_FALSE(player.AUTO) << "and off again before the end";
  EXPECT_GT(mox.Position().x, 156) << "past the last platform";
  EXPECT_GT(lowest, 2) << "never fell into a gap";
}

// The hills are a parallax layer that runs ahead of the camera while it scrolls by itself; a loop marker
// beside the view brings them back, so some of them are on the screen all through the stretch.
TEST(PracticeCourse, ParallaxHillsStayInViewThroughTheAutoScrollStretch) {
  TestGame game;
  ASSERT_TRUE(game.LoadScene("L1000"));
  std::ifstream file(std::string(MOX_SOURCE_DATA_DIR) + "/../tests/player/l1000_run.script");
  mox::DataErrors errors;
  auto script = mox::InputScript::Parse(file, "l1000_run.script", errors);
  ASSERT_TRUE(script);
  game.engine().System<mox::Input>()->Play(*script);
  Player& player = *game.engine().Find("Mox")->Get<Player>();
  mox::Entity& hills = *game.engine().Find("Hills");
  int autoFrames = 0, framesWithoutHills = 0;
  game.RunUntil(
      [&] {
        if (!player.AUTO) return autoFrames > 0;
        ++autoFrames;
        auto view = mox::CameraView::Main(game.engine());
        int inView = 0;
        for (mox::Entity* hill : hills.Children()) {
          const auto* sprite = hill->Component<mox::SpriteRenderer>();
          const float half = sprite->GetSprite().Size().x * hill->LossyScale().x / 2;
          const float x = hill->Position().x;
          inView += x + half > view->WorldMin().x && x - half < view->WorldMax().x;
        }
        framesWithoutHills += inView == 0;
        return false;
      },
      30);
  EXPECT_GT(autoFrames, 300) << "the auto-scroll stretch was run through";
  EXPECT_FALSE(player.AUTO);
  EXPECT_EQ(framesWithoutHills, 0);
}

// Alpha is left out: two colours match when their red, green and blue bytes do.
bool Same(mox::Colour a, mox::Colour b) {
  return a.R8() == b.R8() && a.G8() == b.G8() && a.B8() == b.B8();
}

// Mid-run, the drawn frame shows the character, the ground under the view and the parallax hills.
TEST(PracticeCourse, MidRunFrameShowsCharacterGroundAndParallax) {
  TestGame game;
  ASSERT_TRUE(game.LoadScene("L1000"));
  std::ifstream file(std::string(MOX_SOURCE_DATA_DIR) + "/../tests/player/l1000_run.script");
  mox::DataErrors errors;
  auto script = mox::InputScript::Parse(file, "l1000_run.script", errors);
  ASSERT_TRUE(script);
  game.engine().System<mox::Input>()->Play(*script);
  game.RunSeconds(7);
  auto view = mox::CameraView::Main(game.engine());
  ASSERT_TRUE(view);
  const auto& window = *game.engine().System<mox::Window>();
  const auto& palette = game.engine().System<mox::SpriteLibrary>()->GetPalette();
  // A point with no readable pixel yields a default Colour instead of stopping the test.
  auto colourAt = [&](mox::Vec2 world) {
    return window.ReadPixel(view->WorldToScreenPoint(world)).value_or(mox::Colour{});
  };
  // Taken near the top centre of the view as the reference colour. The character and ground checks
  // ask only that their pixels differ from it, so this spot must show open sky.
  const mox::Colour sky = colourAt(view->ViewportToWorldPoint({0.5f, 0.95f}));
  // This local does not hide the namespace in the mox::Vec2 uses below, since lookup of a name
  // before :: ignores variables.
  const mox::Vec2 mox = game.engine().Find("Mox")->Position();
  EXPECT_FALSE(Same(colourAt(mox + mox::Vec2{0, 1.2f}), sky)) << "the character";
  EXPECT_FALSE(Same(colourAt({view->ViewportToWorldPoint({0.02f, 0}).x, 2.2f}), sky)) << "the ground";
  int hillsSeen = 0;
  for (mox::Entity* hill : game.engine().Find("Hills")->Children()) {
    const mox::Vec2 top = hill->Position() + mox::Vec2{-2.6f, 2.5f};  // the taller hill, above the ground
    const mox::Vec2 v = view->WorldToViewportPoint(top);
    // Hills outside the view or within 5% of its sides are skipped, so no hill may be counted at
    // all; the final check therefore demands at least one.
    if (v.x < 0.05f || v.x > 0.95f) continue;
    const mox::Colour c = colourAt(top);
    bool green = false;
    for (const char* name : {"forest", "leaf", "grass"})
      green = green || Same(c, palette.ByName(name).value());
    if (green) ++hillsSeen;
  }
  EXPECT_GT(hillsSeen, 0) << "the parallax hills";
}

}  // namespace
