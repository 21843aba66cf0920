#include "course/cmake_autosc.h"

#include <gtest/gtest.h>

#include "harness/test_game.h"
#include "player/player.h"

namespace {

using mox::testing::TestGame;

TEST(CmakeAUTOSC, ActsEachTimeItComesBackIntoTheMainCamerasView) {
  TestGame game;
  ASSERT_TRUE(game.LoadSceneJson(R"({"entities": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [200, 0], "camera": {}},
    {"template": "CoursePlayer", "name": "Mox", "position": [-40, 0], "body": {"type": "static"},
     "fields": {"Player": {"YOKO": false, "TATE": false}}},
    {"name": "On", "position": [5, 0], "bounds": {"size": [1, 16]},
     "behaviours": [{"type": "CmakeAUTOSC", "fields": {"auto": true, "addvel": 0.1}}]}]})",
                                 "CourseMakePlay"));
  game.RunFrames(2);
  Player* p = game.Find("Mox").Get<Player>();
  p->AUTOSPEED = 0;
  mox::Entity& camera = game.Find("Main Camera");
  for (int visit = 1; visit <= 3; ++visit) {
    camera.SetPosition({5, 0});
    game.RunFrames(2);
    EXPECT_TRUE(p->AUTO);
    EXPECT_NEAR(p->AUTOSPEED, 0.1f * float(visit), 1e-5f) << "once per return, not per frame";
    camera.SetPosition({200, 0});
    game.RunFrames(2);
  }
}

TEST(CmakeAUTOSC, RemovesItselfWhereThereIsNoPlayer) {
  TestGame game;
  ASSERT_TRUE(game.LoadSceneJson(R"({"entities": [
    {"name": "Off", "behaviours": [{"type": "CmakeAUTOSC", "fields": {"auto": false}}]}]})",
                                 "CourseMakePlay"));
  game.RunFrames(2);
  EXPECT_EQ(game.engine().Find("Off"), nullptr);
}

}  // namespace
