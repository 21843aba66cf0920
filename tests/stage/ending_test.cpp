#include <gtest/gtest.h>

#include <set>
#include <string>

#include "harness/test_game.h"
#include "platform/input/input.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_text.h"

namespace {

using mox::testing::TestGame;

// An ending in miniature: a picture and a line of text on the interface, a world sprite with its own
// behaviour, and the camera panning.
constexpr const char* kEnding = R"({"entities": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0], "camera": {"orthographicSize": 7.9},
   "behaviours": [{"type": "EndingMoveCamera", "fields": {"mainCamera": "Main Camera", "Speedx": 0.05, "Speedy": -0.02}}]},
  {"name": "Picture", "rect": {"size": [320, 180]}, "image": {"colour": [1, 1, 1, 0.8]}},
  {"name": "Words", "rect": {"size": [600, 40]}, "text": {"text": "Thank you, Mox", "size": 30}},
  {"name": "Sky", "sprite": "EndingImages",
   "behaviours": [{"type": "EndingImage", "fields": {"Time": 0.5, "Destroytime": 0.5, "image": "Sky"}}]},
  {"name": "Ending", "behaviours": [
    {"type": "EndingImage", "fields": {"Time": 1, "Destroytime": 2, "image": "Picture"}},
    {"type": "EndingText", "fields": {"Time": 2, "Destroytime": 1.5, "text": "Words"}}]}]})";

TEST(Ending, PicturesAndTextsShowAfterTheirTimeAndHideAfterTheirSpan) {
  TestGame game;
  ASSERT_TRUE(game.LoadSceneJson(kEnding, "L52")) << ::testing::PrintToString(game.log().Captured());
  auto picture = [&] { return game.Find("Picture").Component<mox::UiImage>()->colour.a; };
  auto words = [&] { return game.Find("Words").Component<mox::UiText>()->colour.a; };
  auto sky = [&] { return game.Find("Sky").Component<mox::SpriteRenderer>()->colour.a; };
  struct Step {
    double at;
    float picture, words, sky;
  };
  double now = 0;
  for (const Step s : {Step{0.1, 0, 0, 0}, Step{0.6, 0, 0, 1}, Step{1.1, 0.8f, 0, 0}, Step{2.1, 0.8f, 1, 0},
                       Step{3.1, 0, 1, 0}, Step{3.6, 0, 0, 0}}) {
    SCOPED_TRACE(s.at);
    game.RunSeconds(s.at - now);
    now = s.at;
    EXPECT_FLOAT_EQ(picture(), s.picture);
    EXPECT_FLOAT_EQ(words(), s.words);
    EXPECT_FLOAT_EQ(sky(), s.sky);
  }
}

TEST(Ending, CameraMovesItsStepEveryFrameWhateverTheFrameLasts) {
  TestGame game;
  ASSERT_TRUE(game.LoadSceneJson(kEnding, "L52"));
  for (float frame : {1.0f / 60, 1.0f / 20}) {
    SCOPED_TRACE(frame);
    const mox::Vec2 start = game.Find("Main Camera").Position();
    game.RunFrames(30, frame);
    const mox::Vec2 moved = game.Find("Main Camera").Position() - start;
    EXPECT_NEAR(moved.x, 1.5f, 1e-4f);
    EXPECT_NEAR(moved.y, -0.6f, 1e-4f);
  }
}

TEST(Ending, TheLastCardOpensTheEndingWhoseButtonLeadsToTheResult) {
  TestGame game;
  ASSERT_TRUE(game.LoadScene("Level6"));
  game.RunSeconds(1.9);
  EXPECT_EQ(game.engine().ActiveScene(), "Level6");
  game.RunSeconds(0.2);
  ASSERT_EQ(game.engine().ActiveScene(), "L52");
  const mox::Vec2 start = game.Find("Main Camera").Position();
  game.RunFrames(60);
  EXPECT_GT(game.Find("Main Camera").Position().x, start.x) << "the ending's camera pans";
  const auto button = game.engine().System<mox::UiSystem>()->ControlCentre("To Results");
  ASSERT_TRUE(button);
  auto& input = *game.engine().System<mox::Input>();
  input.Apply(mox::MouseButtonEvent{0, true, *button});
  game.RunFrames(1);
  input.Apply(mox::MouseButtonEvent{0, false, *button});
  game.RunFrames(2);
  EXPECT_EQ(game.engine().ActiveScene(), "RESULT");
}

// The words of the ending once stood on the bare sky, light grey on mid blue, with floating crags passing
// through them: every line must show on the plate, drawn over it.
TEST(Ending, ALineShowsWithNoPlateUnderIt) {
  TestGame game;
  ASSERT_TRUE(game.LoadScene("L52"));
  const char* const lines[] = {"Opening", "DawnLine", "FlightLine", "HomecomingLine", "StarsLine", "Thanks"};
  mox::Entity& shade = game.Find("Shade");
  const auto* plate = shade.Component<mox::UiRect>();
  std::set<std::string> shown;
  for (double t = 0; t < 36; t += 0.25) {
    game.RunSeconds(0.25, 0.05f);
    for (const char* name : lines) {
      mox::Entity& line = game.Find(name);
      if (line.Component<mox::UiText>()->colour.a == 0) continue;
      SCOPED_TRACE(std::string(name) + " at " + std::to_string(t) + " s");
      shown.insert(name);
      EXPECT_GE(shade.Component<mox::UiImage>()->colour.a, 0.85f);
      const auto* rect = line.Component<mox::UiRect>();
      const mox::ScreenRect words = rect->Screen(), under = plate->Screen();
      EXPECT_GE(words.x, under.x);
      EXPECT_GE(words.y, under.y);
      EXPECT_LE(words.x + words.w, under.x + under.w);
      EXPECT_LE(words.y + words.h, under.y + under.h);
      EXPECT_EQ(rect->order, plate->order);
      EXPECT_GT(rect->Sequence(), plate->Sequence()) << "drawn after the plate";
    }
  }
  EXPECT_EQ(shown.size(), std::size(lines)) << "every line shows at some time";
}

}  // namespace
