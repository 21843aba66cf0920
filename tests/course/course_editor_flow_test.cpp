#include <gtest/gtest.h>

#include <sstream>

#include "core/save_keys.h"
#include "course/course_make_manager.h"
#include "course/course_string.h"
#include "harness/test_game.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "platform/render/camera_view.h"
#include "platform/ui/ui_system.h"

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

TEST_F(EditorFlow, PlayingFromTheCursorStartsTheCharacterInItsColumnAndTypingANameMovesNothing) {
  course::CourseGrid grid;
  for (int x = 0; x < 300; ++x) grid.Set(x, 0, 1);
  grid.Set(2, 2, 18);
  game.store().SetInt(save_keys::kMakeData, 5);
  game.store().SetString(save_keys::Make(5), course::WriteCourse(grid));
  ASSERT_TRUE(game.LoadScene("CourseMakeSet"));
  game.RunFrames(2);
  auto* manager = game.Find("Course").Get<CourseMakeManager>();
  // The field is named after the course it names.
  const auto field = game.engine().System<mox::UiSystem>()->ControlCentre("NoName");
  ASSERT_TRUE(field);
  const std::string at = std::to_string(int(field->x)) + " " + std::to_string(int(field->y));
  Play("0 mouse down " + at + "\n+0.05 mouse up " + at +
       "\n+0.1 key Right\n+0.1 type Hi There\n+0.1 key Return\n");
  game.RunSeconds(0.6);
  EXPECT_EQ(manager->x, 0) << "keys typed into the name field do not move the cursor";
  EXPECT_EQ(game.store().GetString(save_keys::MakeName(5), ""), "NoNameHi There");
  EXPECT_EQ(manager->UndoDepth(), 0u) << "nor do they fill";
  manager->x = 120;
  Play("0 click Test Here\n");
  ASSERT_TRUE(game.RunUntil([&] { return game.engine().ActiveScene() == "CourseMakePlay"; }, 3));
  game.RunFrames(2);
  mox::Entity* player = game.engine().FindWithTag("Player");
  ASSERT_NE(player, nullptr);
  EXPECT_NEAR(player->Position().x, 120, 0.5);
  EXPECT_EQ(game.store().GetInt(save_keys::kMakeTestColumn, 0), -1)
      << "the next play starts at the course's start";
}

}  // namespace
