#include "platform/render/sprite_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "platform/render/draw_system.h"
#include "platform/render/screen_fixture.h"
#include "platform/render/sprite_sheet.h"
#include "platform/render/text_mesh.h"
#include "platform/render/visibility_bounds.h"

namespace mox {
namespace {

using testing::ScreenFixture;

// The camera shows 20 x 11.25 units on the 320 x 180 screen: 16 pixels per unit, world (0, 0) at the
// screen point (160, 90). Test sprites are one unit per frame.
constexpr const char* kCamera =
    R"({"name": "Main Camera", "tag": "MainCamera", "camera": {"orthographicSize": 5.625}})";

struct SpriteDrawing : ScreenFixture {
  SpriteDrawing() {
    data.Write("sprites/Square.txt",
               "size 2 2\nppu 2\npivot 0 0\nframe white\nww\nww\nframe red\nrr\nrr\nframe green\ngg\ngg\n");
    data.Write("sprites/Split.txt",
               "# red on the left, blue on the right\nsize 2 1\nppu 2\npivot 0 0\nframe rb\nrb\n");
    data.Write("sprites/Stripes.txt", "size 4 4\nppu 4\npivot 0 0\nframe rgby\nrgby\nrgby\nrgby\nrgby\n");
  }
  void Load(const std::string& entities) {
    ASSERT_TRUE(game->LoadSceneJson(std::string(R"({"entities": [)") + kCamera + ", " + entities + "]}"))
        << ::testing::PrintToString(game->log().Captured());
    game->RunFrames(1);
  }
};

TEST_F(SpriteDrawing, SpriteIsDrawnWithItsColourAndAlphaExactlyOverItsFrame) {
  Boot();
  Load(R"({"name": "S", "sprite": {"sprite": "Square:white", "colour": [1, 0, 0, 0.5]}})");
  EXPECT_TRUE(PixelNear({168, 98}, 128, 0, 0)) << "white times half-transparent red over black";
  EXPECT_TRUE(PixelNear({160.5f, 90.5f}, 128, 0, 0)) << "the pivot's pixel";
  EXPECT_TRUE(PixelNear({175.5f, 105.5f}, 128, 0, 0)) << "the far corner's pixel";
  for (Vec2 outside : {Vec2{159.5f, 98}, Vec2{176.5f, 98}, Vec2{168, 89.5f}, Vec2{168, 106.5f}})
    EXPECT_TRUE(PixelNear(outside, 0, 0, 0)) << outside.x << ", " << outside.y;
}

TEST_F(SpriteDrawing, SortingLayerBeatsOrderAndOrderBeatsCreation) {
  struct Case {
    const char* name;
    const char* first;   // extra keys of the red square, made first
    const char* second;  // extra keys of the green square
    const char* top;     // colour expected where both overlap
  };
  const Case cases[] = {
      {"equal: the later one is on top", R"("layer": "Default")", R"("layer": "Default")", "0,255,0"},
      {"higher order wins", R"("order": 2)", R"("order": 1)", "255,0,0"},
      {"a later layer wins over a higher order", R"("layer": "Front", "order": -5)", R"("order": 10)",
       "255,0,0"},
      {"an earlier layer loses", R"("layer": "Back", "order": 100)", R"("order": 0)", "0,255,0"},
  };
  Boot();
  for (const Case& c : cases) {
    Load(std::string(R"({"name": "A", "sprite": {"sprite": "Square:red", )") + c.first + "}}, " +
         R"({"name": "B", "sprite": {"sprite": "Square:green", )" + c.second + "}}");
    EXPECT_EQ(Pixel({168, 98}), c.top) << c.name;
  }
  auto* green = engine().Find("B")->Component<SpriteRenderer>();
  ASSERT_TRUE(green->SetSortingLayer("Back"));
  game->RunFrames(1);
  EXPECT_EQ(Pixel({168, 98}), "255,0,0") << "moving a renderer to another layer at run time";
  EXPECT_FALSE(green->SetSortingLayer("NoSuchLayer"));
  EXPECT_EQ(green->SortingLayerName(), "Back");
}

TEST_F(SpriteDrawing, NegativeScaleOrFlipMirrorsTheSpriteAboutItsPivot) {
  struct Case {
    float scaleX;
    bool flipX;
    Vec2 redAt, blueAt;
  };
  // The sprite is two units wide at scale 2: unmirrored it covers x 160..192, mirrored x 128..160.
  const Case cases[] = {
      {2, false, {168, 94}, {184, 94}},
      {-2, false, {152, 94}, {136, 94}},
      {2, true, {152, 94}, {136, 94}},
      {-2, true, {168, 94}, {184, 94}},
  };
  Boot();
  for (const Case& c : cases) {
    Load(R"({"name": "S", "scale": [)" + std::to_string(c.scaleX) +
         R"(, 2], "sprite": {"sprite": "Split", "flipX": )" + (c.flipX ? "true" : "false") + "}}");
    EXPECT_EQ(Pixel(c.redAt), "255,0,0") << "scale " << c.scaleX << " flipX " << c.flipX;
    EXPECT_EQ(Pixel(c.blueAt), "0,0,255") << "scale " << c.scaleX << " flipX " << c.flipX;
  }
}

TEST_F(SpriteDrawing, ScrollingASharedMaterialMovesEveryRendererThatSharesItAndNoOther) {
  Boot();
  // Three 4-unit pictures of four 16-pixel stripes: red, green, blue, yellow.
  Load(
      R"({"name": "A", "position": [-9, -2], "scale": [4, 4], "sprite": {"sprite": "Stripes", "material": "Water"}},
          {"name": "B", "position": [-4, -2], "scale": [4, 4], "sprite": {"sprite": "Stripes", "material": "Water"}},
          {"name": "C", "position": [1, -2], "scale": [4, 4], "sprite": {"sprite": "Stripes"}})");
  auto firstStripe = [&](float x) { return Pixel({x + 8, 70}); };
  auto lastStripe = [&](float x) { return Pixel({x + 56, 70}); };
  const float a = 160 - 9 * 16, b = 160 - 4 * 16, c = 160 + 16;
  EXPECT_EQ(firstStripe(a), "255,0,0");
  engine().Find("A")->Component<SpriteRenderer>()->SharedMaterial().textureOffset = {1.25f, 0};
  game->RunFrames(1);
  EXPECT_EQ(firstStripe(a), "0,255,0") << "a quarter along: green comes first";
  EXPECT_EQ(firstStripe(b), "0,255,0") << "the other renderer of the same material scrolls too";
  EXPECT_EQ(lastStripe(a), "255,0,0") << "the picture wraps around";
  EXPECT_EQ(firstStripe(c), "255,0,0") << "a renderer of its own material stays";
  EXPECT_EQ(&engine().Find("B")->Component<SpriteRenderer>()->SharedMaterial(),
            draw().SharedMaterial("Water").get());
}

TEST_F(SpriteDrawing, OnlyRenderersOverlappingTheViewAreDrawn) {
  Boot();
  std::string row;
  for (int x = 0; x < 100; ++x)
    row += std::string(x ? ", " : "") + R"({"name": "T", "position": [)" + std::to_string(x) +
           R"(, 0], "sprite": "Square:white"})";
  Load(row + R"(, {"name": "Hidden", "active": false, "position": [1, 1], "sprite": "Square:white"})");
  EXPECT_EQ(draw().DrawnLastFrame(), 10) << "the view spans x -10 to 10: the tiles at 0 to 9";
  engine().FindWithTag("MainCamera")->SetPosition({50.5f, 0});
  game->RunFrames(1);
  EXPECT_EQ(draw().DrawnLastFrame(), 21) << "x 40.5 to 60.5 touches the tiles 40 to 60";
}

// A sprite scaled far past the screen is cut to what is seen before it is drawn: each of its texels still
// covers its own part of the world, to within a pixel at its edges.
TEST_F(SpriteDrawing, ASpriteScaledFarPastTheScreenShowsEachTexelWhereItLies) {
  Boot();
  // Red over world x -25 to -5, blue from -5 to 15; y -5 to 15.
  Load(R"({"name": "Sky", "position": [-25, -5], "scale": [40, 40], "sprite": "Split:rb"})");
  EXPECT_TRUE(PixelNear({1, 90}, 255, 0, 0));
  EXPECT_TRUE(PixelNear({78, 90}, 255, 0, 0));
  EXPECT_TRUE(PixelNear({82, 90}, 0, 0, 255)) << "the texels meet at world x -5, screen x 80";
  EXPECT_TRUE(PixelNear({319, 179}, 0, 0, 255));
  EXPECT_TRUE(PixelNear({100, 8}, 0, 0, 0)) << "below world y -5, screen y 10";
  EXPECT_TRUE(PixelNear({100, 12}, 0, 0, 255));
  engine().Find("Sky")->SetPosition({-2, -5});
  game->RunFrames(1);
  EXPECT_TRUE(PixelNear({130, 90}, 255, 0, 0)) << "red from world x -2, screen x 128, to past the screen";
  EXPECT_TRUE(PixelNear({319, 90}, 255, 0, 0));
  EXPECT_TRUE(PixelNear({126, 90}, 0, 0, 0)) << "nothing left of it";
}

TEST_F(SpriteDrawing, SpriteRendererKeepsTheEntitysVisibilityBoundsOnItsFrame) {
  Boot();
  Load(R"({"name": "S", "position": [3, 4], "sprite": "Split"})");
  const auto* bounds = engine().Find("S")->Component<VisibilityBounds>();
  ASSERT_NE(bounds, nullptr);
  EXPECT_EQ(bounds->size, (Vec2{1, 0.5f}));
  EXPECT_EQ(bounds->offset, (Vec2{0.5f, 0.25f})) << "the pivot is the bottom-left corner";
}

TEST_F(SpriteDrawing, SceneDataNamingAMissingSpriteOrLayerIsRefused) {
  Boot();
  struct Case {
    const char* sprite;
    const char* error;
  };
  const Case cases[] = {
      {R"("Nope")", "no sprite \"Nope\""},
      {R"("Square:purple")", "no sprite \"Square:purple\""},
      {R"({"sprite": "Square", "layer": "Sky"})", "no sorting layer \"Sky\""},
      {R"({"sprite": "Square", "colour": "pink"})", "expected a colour"},
      {R"({"sprite": "Square", "order": 1.5})", "expected a whole number"},
      {R"({"sprite": "Square", "shade": 1})", "unknown key \"shade\""},
  };
  for (const Case& c : cases) {
    game->log().StartCapture();
    EXPECT_FALSE(
        game->LoadSceneJson(std::string(R"({"entities": [{"name": "S", "sprite": )") + c.sprite + "}]}"))
        << c.sprite;
    EXPECT_TRUE(game->log().Contains(c.error)) << c.sprite << " should say " << c.error;
  }
}

TEST_F(SpriteDrawing, WorldTextIsSortedWithTheSprites) {
  Boot();
  Load(R"({"name": "Wall", "position": [-4, -4], "scale": [8, 8], "sprite": "Square:red"},
          {"name": "Label", "textMesh": {"text": "MOX", "size": 3, "colour": "white", "layer": "Front"}})");
  auto white = [&] {
    int n = 0;
    for (float y = 60; y < 120; y += 1)
      for (float x = 110; x < 210; x += 1) n += PixelNear({x, y}, 255, 255, 255, 40) ? 1 : 0;
    return n;
  };
  EXPECT_GT(white(), 100) << "the text on the front layer covers the wall";
  ASSERT_TRUE(engine().Find("Label")->Component<TextMesh>()->SetSortingLayer("Back"));
  game->RunFrames(1);
  EXPECT_EQ(white(), 0) << "behind the wall it is hidden";
}

TEST(SpriteSheetText, BrokenPicturesAreReportedWithTheirLine) {
  testing::TempDir dir;
  dir.Write("palette.txt", "r #ff0000 red\nb #0000ff blue\n");
  DataErrors paletteErrors;
  const Palette palette = Palette::Load(dir.path() / "palette.txt", paletteErrors);
  ASSERT_TRUE(paletteErrors.empty());
  struct Case {
    const char* text;
    const char* where;
    const char* error;
  };
  const Case cases[] = {
      {"frame a\nrb\n", "line 1", "size must come before the first frame"},
      {"size 2 1\nframe a\nrbr\n", "line 3", "must be 2 characters, not 3"},
      {"size 2 1\nframe a\nrx\n", "line 3", "'x' is not a palette character"},
      {"size 2 2\nframe a\nrb\n", "line 2", "has 1 rows, not 2"},
      {"size 2 1\nframe a\nrb\nframe a\nbr\n", "line 4", "defined twice"},
      {"size 2 1\nframe a\nrb\nbr\n", "line 4", "one row too many"},
      {"size 2 1\n", "", "no frames"},
      {"size 0 1\nframe a\n", "line 1", "whole pixels"},
      {"size 2 1\npivot 2 0\nframe a\nrb\n", "", "the pivot must lie within the frame"},
  };
  for (const Case& c : cases) {
    std::istringstream in(c.text);
    DataErrors errors;
    EXPECT_FALSE(SpriteSheet::Parse("S", in, palette, "sprites/S.txt", errors)) << c.text;
    const bool found = std::any_of(errors.begin(), errors.end(), [&](const DataError& e) {
      return e.path == c.where && e.message.find(c.error) != std::string::npos;
    });
    EXPECT_TRUE(found) << c.text << "\nwanted " << c.where << ": " << c.error << "\ngot "
                       << ::testing::PrintToString(errors.size())
                       << (errors.empty() ? "" : " first: " + errors.front().Text());
  }
  std::istringstream good("size 2 1\nframe a\nrb\nframe b\n.r\n");
  DataErrors errors;
  auto sheet = SpriteSheet::Parse("S", good, palette, "sprites/S.txt", errors);
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->FrameCount(), 2);
  EXPECT_EQ(sheet->FindFrame("b"), 1);
  const auto& px = sheet->AtlasRgba();
  const PixelRect b = sheet->FrameRect(1);
  EXPECT_EQ(px[size_t(b.x) * 4 + 3], 0) << "'.' is transparent";
  EXPECT_EQ(px[size_t(b.x + 1) * 4 + 0], 255) << "'r' is red";
}

}  // namespace
}  // namespace mox
