#include "platform/render/tile_layer.h"

#include <gtest/gtest.h>

#include "platform/render/draw_system.h"
#include "platform/render/screen_fixture.h"

namespace mox {
namespace {

using testing::ScreenFixture;

// The camera shows 20 x 11.25 units on the 320 x 180 screen: 16 pixels per unit, world (0, 0) at the
// screen point (160, 90). Each frame of Square is one unit with its pivot at its bottom-left corner; the
// sprites out of sight only lend the layer their frames.
struct TileDrawing : ScreenFixture {
  TileDrawing() {
    data.Write("sprites/Square.txt", "size 2 2\nppu 2\npivot 0 0\nframe red\nrr\nrr\nframe green\ngg\ngg\n");
    Boot();
    EXPECT_TRUE(game->LoadSceneJson(R"({"entities": [
      {"name": "Main Camera", "tag": "MainCamera", "camera": {"orthographicSize": 5.625}},
      {"name": "Red", "position": [-100, -100], "sprite": "Square:red"},
      {"name": "Green", "position": [-100, -100], "sprite": "Square:green"}]})"));
    Entity& ground = engine().CreateEntity("Ground");
    tiles = &ground.AddComponent<TileLayer>(draw(), ground);
    tiles->Resize(300, 4);
  }
  Sprite Look(const char* name) { return engine().Find(name)->Component<SpriteRenderer>()->GetSprite(); }
  TileLayer* tiles = nullptr;
};

TEST_F(TileDrawing, EachCellIsDrawnOverItsOwnSquareOfTheWorld) {
  tiles->SetCell(0, 0, Look("Red"));
  tiles->SetCell(2, 1, Look("Green"));
  game->RunFrames(1);
  EXPECT_TRUE(PixelNear({160.5f, 90.5f}, 255, 0, 0)) << "cell 0, 0 from its pivot";
  EXPECT_TRUE(PixelNear({175.5f, 105.5f}, 255, 0, 0)) << "to its far corner";
  EXPECT_TRUE(PixelNear({176.5f, 98}, 0, 0, 0)) << "cell 1, 0 is empty";
  EXPECT_TRUE(PixelNear({159.5f, 98}, 0, 0, 0)) << "nothing left of the grid";
  EXPECT_TRUE(PixelNear({192.5f, 106.5f}, 0, 255, 0)) << "cell 2, 1 at world 2, 1";
  EXPECT_TRUE(PixelNear({207.5f, 121.5f}, 0, 255, 0));
  EXPECT_TRUE(PixelNear({208.5f, 114}, 0, 0, 0));
  EXPECT_EQ(tiles->Cell(2, 1), Look("Green"));
  EXPECT_FALSE(tiles->Cell(300, 0)) << "outside the grid";
}

TEST_F(TileDrawing, OnlyTheCellsInTheViewAreDrawn) {
  for (int column = 0; column < 300; ++column) tiles->SetCell(column, 0, Look("Red"));
  engine().FindWithTag("MainCamera")->SetPosition({0.5f, 0});
  game->RunFrames(1);
  EXPECT_EQ(tiles->CellsDrawn(), 11) << "the view ends at x 10.5: columns 0 to 10";
  engine().FindWithTag("MainCamera")->SetPosition({100.5f, 0});
  game->RunFrames(1);
  EXPECT_EQ(tiles->CellsDrawn(), 21) << "columns 90 to 110";
  EXPECT_TRUE(PixelNear({0.5f, 90.5f}, 255, 0, 0));
  EXPECT_TRUE(PixelNear({319.5f, 90.5f}, 255, 0, 0));
  engine().FindWithTag("MainCamera")->SetPosition({100, 20});
  game->RunFrames(1);
  EXPECT_EQ(draw().DrawnLastFrame(), 0) << "the row is below the view: the layer is not drawn at all";
}

TEST_F(TileDrawing, AChangedCellIsDrawnAnewInTheNextFrame) {
  tiles->SetCell(1, 0, Look("Red"));
  game->RunFrames(1);
  EXPECT_TRUE(PixelNear({184, 98}, 255, 0, 0));
  tiles->SetCell(1, 0, Look("Green"));
  game->RunFrames(1);
  EXPECT_TRUE(PixelNear({184, 98}, 0, 255, 0));
  tiles->SetCell(1, 0, {});
  game->RunFrames(1);
  EXPECT_TRUE(PixelNear({184, 98}, 0, 0, 0));
}

TEST_F(TileDrawing, TheLayerMovesWithItsEntityAndTakesItsColour) {
  tiles->SetCell(0, 0, Look("Red"));
  tiles->colour = {0.5f, 0.5f, 0.5f, 1};
  engine().Find("Ground")->SetPosition({-3, -2});
  game->RunFrames(1);
  EXPECT_TRUE(PixelNear({112.5f, 58.5f}, 128, 0, 0)) << "cell 0, 0 at world -3, -2, half as bright";
  EXPECT_TRUE(PixelNear({160.5f, 90.5f}, 0, 0, 0));
}

}  // namespace
}  // namespace mox
