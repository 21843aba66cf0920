#include <gtest/gtest.h>

#include <sstream>

#include "core/save_keys.h"
#include "course/course_string.h"
#include "harness/test_game.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "platform/render/camera_view.h"

namespace {

using mox::testing::TestGame;

struct EditorFlow : ::testing::Test {
  TestGame game;
  std::string At(int cx, int cy) {
    const auto view = mox::CameraView::Main(game.engine());
    const mox::Vec2 p = view->WorldToScreenPoint({float(cx), float(cy)});
    return std::to_string(int(p.x)) + " " + std::to_string(int(p.y));
  }
  void Play(const std::string& text) {
    std::istringstream in(text);
    mox::DataErrors errors;
    auto script = mox::InputScript::Parse(in, "editor flow", errors);
    ASSERT_TRUE(script);
    game.engine().System<mox::Input>()->Play(std::move(*script));
  }
  bool Shown(const char* name) {
    mox::Entity* e = game.engine().Find(name);
    return e && e->ActiveInHierarchy();
  }
};

TEST_F(EditorFlow, ACoursePaintedWithTheMouseIsSavedPlayedToItsOrbAndTheEditorComesBack) {
  game.store().SetInt(save_keys::kMakeData, 1);
  ASSERT_TRUE(game.LoadScene("CourseMakeSet"));
  game.RunFrames(2);
  Play(
      "0.1 click Block Ground\n"
      "+0.1 mouse down " +
      At(0, 0) +
      "\n"
      "+0.1 mouse move " +
      At(12, 0) +
      "\n"
      "+0.1 mouse move " +
      At(24, 0) +
      "\n"
      "+0.1 mouse up " +
      At(24, 0) +
      "\n"
      "+0.2 click Block Player start\n"
      "+0.1 mouse down " +
      At(2, 2) +
      "\n"
      "+0.1 mouse up " +
      At(2, 2) +
      "\n"
      "+0.2 click Block Goal orb\n"
      "+0.1 mouse down " +
      At(12, 1) +
      "\n"
      "+0.1 mouse up " +
      At(12, 1) +
      "\n"
      "+0.2 click Save\n"
      "+0.2 click Test Play\n");
  ASSERT_TRUE(game.RunUntil([&] { return game.engine().ActiveScene() == "CourseMakePlay"; }, 5));

  course::CourseGrid built;
  for (int x = 0; x <= 24; ++x) built.Set(x, 0, 1);
  built.Set(2, 2, 18);
  built.Set(12, 1, 11);
  EXPECT_EQ(game.store().GetString(save_keys::Make(1), ""), course::WriteCourse(built));

  game.RunSeconds(1);
  Play("0 axis Horizontal 1\n");
  ASSERT_TRUE(game.RunUntil([&] { return Shown("ClearPanel"); }, 15)) << "the run reaches the goal orb";
  EXPECT_FALSE(Shown("MissPanel"));
  Play("0 axis Horizontal 0\n+0.2 click ClearPanel Editor\n");
  ASSERT_TRUE(game.RunUntil([&] { return game.engine().ActiveScene() == "CourseMakeSet"; }, 3));
  game.RunFrames(2);
  EXPECT_NE(game.engine().Find("12,1"), nullptr) << "the editor opens the saved course again";
}

}  // namespace
