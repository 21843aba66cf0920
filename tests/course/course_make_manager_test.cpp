#include "course/course_make_manager.h"

#include <gtest/gtest.h>

#include <sstream>

#include "core/save_keys.h"
#include "harness/test_game.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "platform/render/tile_layer.h"

namespace {

using mox::testing::TestGame;

constexpr int kSlot = 3;

// An editor on slot 3 holding STORED, with ground as block 1, a coin as block 5 and nothing else.
struct Editor : ::testing::Test {
  TestGame game;
  void Open(const std::string& stored, bool set = true) {
    game.store().SetInt(save_keys::kMakeData, kSlot);
    if (!stored.empty()) game.store().SetString(save_keys::Make(kSlot), stored);
    ASSERT_TRUE(game.LoadSceneJson(std::string(R"({"entities": [
      {"name": "Main Camera", "tag": "MainCamera", "position": [11, 5.5], "camera": {}},
      {"name": "Holder", "position": [-0.5, -0.5], "children": [{"name": "Selection", "scale": [0, 0]}]},
      {"name": "Course", "behaviours": [{"type": "CourseMakeManager", "fields": {"set": )") +
                                       (set ? "true" : "false") +
                                       R"(, "mainCamera": "Main Camera", "範囲選択": "Selection",
        "block": ["", "CourseEditGround", "", "", "", "CourseEditCoin"]}}]}]})",
                                   "CourseMakeSet"));
    game.RunFrames(1, kFrame);
  }
  CourseMakeManager& M() { return *game.Find("Course").Get<CourseMakeManager>(); }
  void Script(const std::string& text) {
    std::istringstream in(text);
    mox::DataErrors errors;
    auto script = mox::InputScript::Parse(in, "test", errors);
    ASSERT_TRUE(script);
    game.engine().System<mox::Input>()->Play(std::move(*script));
  }
  // Fills from cell A to cell B with the on-screen fill control.
  void Fill(int ax, int ay, int bx, int by) {
    M().x = ax;
    M().y = ay;
    M().UIsecchidown();
    game.RunFrames(1, kFrame);
    M().x = bx;
    M().y = by;
    game.RunFrames(1, kFrame);
    M().UIsecchiup();
    game.RunFrames(1, kFrame);
  }
  static constexpr float kFrame = 1.0f / 64;
};

TEST_F(Editor, LoadingPlacesEachKnownBlockNamedForItsCellAndKeepsTheRest) {
  std::string text(course::kFullLength, '0');
  text[3 + 300 * 12] = '1';
  text[299] = '5';
  text[7] = 'z';
  text[12000] = '1';
  Open(text);
  ASSERT_NE(game.engine().Find("3,12"), nullptr);
  EXPECT_EQ(game.engine().Find("3,12")->Position(), (mox::Vec2{3, 12}));
  EXPECT_NE(game.engine().Find("299,0"), nullptr);
  EXPECT_EQ(game.engine().Find("7,0"), nullptr) << "a character naming no block places nothing";
  EXPECT_EQ(game.engine().Find("0,40"), nullptr) << "the background row places nothing";
  M().SaveStage();
  EXPECT_EQ(game.store().GetString(save_keys::Make(kSlot), ""), text);
}

TEST_F(Editor, ANewSlotSavesAsAnEmptyCourseOnBackgroundZero) {
  Open("");
  M().SaveStage();
  EXPECT_EQ(game.store().GetString(save_keys::Make(kSlot), ""), std::string(12001, '0'));
}

TEST_F(Editor, DraggingFrom5_7To2_9FillsTwelveCellsUnderTheMarker) {
  Open("");
  M().BlockChange(1);
  M().x = 5;
  M().y = 7;
  M().UIsecchidown();
  game.RunFrames(1, kFrame);
  M().x = 2;
  M().y = 9;
  game.RunFrames(1, kFrame);
  mox::Entity& marker = game.Find("Selection");
  EXPECT_EQ(marker.LocalPosition(), (mox::Vec2{6, 7}));
  EXPECT_EQ(marker.LocalScale(), (mox::Vec2{-4, 3}));
  M().UIsecchiup();
  game.RunFrames(1, kFrame);
  EXPECT_EQ(marker.LocalScale(), (mox::Vec2{0, 0}));
  int filled = 0;
  for (int x = 0; x < 10; ++x)
    for (int y = 0; y < 12; ++y) {
      const bool inside = x >= 2 && x <= 5 && y >= 7 && y <= 9;
      EXPECT_EQ(M().blockXY種類.At(x, y), inside ? 1 : 0) << x << "," << y;
      filled += game.engine().Find(std::to_string(x) + "," + std::to_string(y)) != nullptr;
    }
  EXPECT_EQ(filled, 12);
}

TEST_F(Editor, APressAndReleaseInPlaceFillsTheOneCellAndAnEmptyBlockErases) {
  Open("");
  M().BlockChange(5);
  Fill(4, 4, 4, 4);
  EXPECT_EQ(M().blockXY種類.At(4, 4), 5);
  EXPECT_EQ(M().blockXY種類.At(4, 5), 0);
  M().BlockChange(0);
  Fill(4, 4, 4, 4);
  game.RunFrames(1, kFrame);
  EXPECT_EQ(M().blockXY種類.At(4, 4), 0);
  EXPECT_EQ(game.engine().Find("4,4"), nullptr);
}

TEST_F(Editor, UndoAndRedoGoBackAndForthThroughFills) {
  Open("");
  M().BlockChange(1);
  Fill(0, 0, 3, 0);
  M().BlockChange(5);
  Fill(2, 0, 5, 1);
  M().Undo();
  game.RunFrames(1, kFrame);
  EXPECT_EQ(M().blockXY種類.At(3, 0), 1);
  EXPECT_EQ(M().blockXY種類.At(5, 1), 0);
  EXPECT_EQ(game.engine().Find("5,1"), nullptr);
  M().Undo();
  game.RunFrames(1, kFrame);
  EXPECT_EQ(M().blockXY種類.At(0, 0), 0);
  EXPECT_EQ(game.engine().Find("0,0"), nullptr);
  M().Redo();
  M().Redo();
  game.RunFrames(1, kFrame);
  EXPECT_EQ(M().blockXY種類.At(0, 0), 1);
  EXPECT_EQ(M().blockXY種類.At(5, 1), 5);
  EXPECT_NE(game.engine().Find("5,1"), nullptr);
  M().Redo();
  EXPECT_EQ(M().UndoDepth(), 2u) << "nothing is left to redo";
}

TEST_F(Editor, TheCursorStaysOnTheCourseRows) {
  Open("");
  M().y = 39;
  M().UImovedown(0);
  game.RunFrames(1, kFrame);
  EXPECT_EQ(M().y, 39);
  M().UImoveup(0);
  M().x = 0;
  M().UImovedown(3);
  game.RunFrames(1, kFrame);
  EXPECT_EQ(M().x, 0);
  M().UImoveup(3);
  M().x = 298;
  M().UImovedown(2);
  game.RunFrames(1, kFrame);
  EXPECT_EQ(M().x, 299);
}

TEST_F(Editor, AHeldDirectionStepsAtOnceThenAfterEightTenthsThenEveryEightHundredths) {
  Open("");
  const mox::Vec2 camera = game.Find("Main Camera").Position();
  Script("0 axis Horizontal 1\n");
  std::vector<double> steps;
  int last = M().x;
  const double start = game.engine().GetTime().time;
  for (int frame = 0; frame < 100; ++frame) {
    game.RunFrames(1, kFrame);
    if (M().x != last) steps.push_back(game.engine().GetTime().time - start);
    last = M().x;
  }
  ASSERT_GE(steps.size(), 4u);
  EXPECT_NEAR(steps[1] - steps[0], 0.8, kFrame + 1e-6);
  for (std::size_t i = 2; i < steps.size(); ++i) EXPECT_NEAR(steps[i] - steps[i - 1], 0.08, kFrame + 1e-6);
  EXPECT_EQ(game.Find("Main Camera").Position().x, camera.x + float(M().x))
      << "the view moves with the cursor";
}

TEST_F(Editor, UpAndRightFromRestStepBothAtOnceThenOnlyUpRepeatsFirst) {
  Open("");
  Script("0 axis Horizontal 1\n0 axis Vertical 1\n");
  game.RunFrames(1, kFrame);
  EXPECT_EQ(M().x, 1);
  EXPECT_EQ(M().y, 1);
  EXPECT_FLOAT_EQ(M().movetime, CourseMakeManager::kRepeatRestart);
  game.RunSeconds(0.07, kFrame);
  EXPECT_EQ(M().y, 1);
  game.RunSeconds(0.03, kFrame);
  EXPECT_EQ(M().y, 2) << "the up step repeats 0.08 s later";
}

}  // namespace

namespace {

TEST_F(Editor, AnEditedCourseLeftUnsavedIsOfferedBackFromItsMinutelyAutosave) {
  Open("");
  M().autosaveSeconds = 1;
  M().BlockChange(5);
  Fill(7, 3, 8, 3);
  game.RunSeconds(1.1, kFrame);
  // The player's folder as a kill leaves it: what the store had written, nothing the editor held.
  game.store().Save();
  ASSERT_FALSE(game.store().GetString(save_keys::MakeRecovery(kSlot), "").empty());
  ASSERT_TRUE(game.LoadSceneJson(R"({"entities": [
    {"name": "Offer", "active": true},
    {"name": "Course", "behaviours": [{"type": "CourseMakeManager", "fields": {"recoveryPanel": "Offer",
      "block": ["", "CourseEditGround", "", "", "", "CourseEditCoin"]}}]}]})",
                                 "CourseMakeSet"));
  game.RunFrames(1, kFrame);
  mox::Entity& offer = game.Find("Offer");
  EXPECT_TRUE(offer.ActiveSelf()) << "the autosave is offered";
  EXPECT_EQ(M().blockXY種類.At(7, 3), 0) << "the slot itself still holds the saved course";
  M().Recover();
  game.RunFrames(1, kFrame);
  EXPECT_EQ(M().blockXY種類.At(8, 3), 5);
  EXPECT_NE(game.engine().Find("8,3"), nullptr);
  EXPECT_FALSE(offer.ActiveSelf());
  M().SaveStage();
  EXPECT_EQ(game.store().GetString(save_keys::MakeRecovery(kSlot), "x"), "")
      << "a save leaves nothing to recover";
}

// The play scene draws its ground and bricks from one tile layer in their templates' looks, while every
// other block stays an entity of its own named for its cell.
TEST(CoursePlay, SolidCellsAreDrawnByTheGroundLayerInTheirBlocksLookAndNoOtherCellIs) {
  TestGame game;
  std::string text(course::kFullLength, '0');
  for (int cx = 0; cx < 30; ++cx) text[std::size_t(cx)] = '1';
  text[5 + 300 * 3] = '2';
  text[6 + 300 * 3] = '5';
  text[2 + 300 * 1] = char('0' + 18);
  game.store().SetInt(save_keys::kMakeData, kSlot);
  game.store().SetString(save_keys::Make(kSlot), text);
  ASSERT_TRUE(game.LoadScene("CourseMakePlay"));
  game.RunFrames(1);
  const auto* tiles = game.Find("CourseGround").Component<mox::TileLayer>();
  ASSERT_NE(tiles, nullptr);
  EXPECT_EQ(tiles->Cell(0, 0).Name(), "CourseTiles:ground");
  EXPECT_EQ(tiles->Cell(29, 0).Name(), "CourseTiles:ground");
  EXPECT_EQ(tiles->Cell(5, 3).Name(), "CourseTiles:brick");
  EXPECT_FALSE(tiles->Cell(6, 3)) << "a coin is no ground";
  EXPECT_FALSE(tiles->Cell(30, 0));
  EXPECT_EQ(game.engine().Find("0,0"), nullptr) << "ground needs no entity per cell";
  EXPECT_EQ(game.engine().Find("5,3"), nullptr);
  ASSERT_NE(game.engine().Find("6,3"), nullptr);
  EXPECT_EQ(game.engine().Find("6,3")->Position(), (mox::Vec2{6, 3}));
  EXPECT_GT(tiles->CellsDrawn(), 0);
}

}  // namespace
