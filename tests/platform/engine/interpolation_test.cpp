#include "platform/engine/interpolation.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/render/screen_fixture.h"

namespace mox {
namespace {

using testing::ScreenFixture;

// Moves the camera in its physics step, the way the character's camera follow does.
class CameraMover : public Behaviour {
 public:
  float speed = 0;  // units per second
  void FixedUpdate() override {
    Entity& e = GetEntity();
    e.SetPosition(e.Position() + Vec2{speed * GetEngine().GetTime().deltaTime, 0});
  }
};

// The camera shows 16 pixels per unit on the 320 x 180 screen, world (0, 0) at the screen point (160, 90).
struct SmoothMotion : ScreenFixture {
  SmoothMotion() {
    data.Write("sprites/Square.txt", "size 2 2\nppu 2\npivot 0 0\nframe white\nww\nww\n");
    registerExtra = [](BehaviourRegistry& r) {
      r.Add<CameraMover>("CameraMover").Field("speed", &CameraMover::speed);
    };
    Boot();
  }
  // The screen column of the leftmost white pixel in the row at height 98, or -1.
  int LeftEdge() {
    SDL_Surface* frame = window().CaptureFrame();
    int found = -1;
    const int row = kHeight - 1 - 98;
    for (int x = 0; x < frame->w && found < 0; ++x) {
      const uint32_t argb = static_cast<const uint32_t*>(frame->pixels)[row * frame->pitch / 4 + x];
      if ((argb & 0xffffff) == 0xffffff) found = x;
    }
    SDL_FreeSurface(frame);
    return found;
  }
  // How far the square moved on the screen in each of N frames of a 60 Hz display.
  std::vector<int> Moves(int n) {
    std::vector<int> moves;
    int last = LeftEdge();
    for (int i = 0; i < n; ++i) {
      game->RunFrames(1, 1.0f / 60);
      const int now = LeftEdge();
      moves.push_back(now - last);
      last = now;
    }
    return moves;
  }
};

struct MotionCase {
  const char* what;
  const char* entities;
  int pixelsPerFrame;  // 30 units a second at 16 pixels a unit, 60 frames a second
};

struct Smoothly : SmoothMotion, ::testing::WithParamInterface<MotionCase> {};

TEST_P(Smoothly, EveryFrameShowsTheSameMotionThoughOnlyFiveInSixHaveAStep) {
  const MotionCase& c = GetParam();
  ASSERT_TRUE(game->LoadSceneJson(std::string(R"({"entities": [)") + c.entities + "]}"))
      << ::testing::PrintToString(game->log().Captured());
  game->RunFrames(3, 1.0f / 60);
  for (int move : Moves(12)) EXPECT_NEAR(move, c.pixelsPerFrame, 1) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Movers, Smoothly,
    ::testing::Values(
        MotionCase{"a body moving by its velocity",
                   R"({"name": "Main Camera", "tag": "MainCamera", "camera": {"orthographicSize": 5.625}},
                      {"name": "Body", "position": [-8, 0], "sprite": "Square:white",
                       "body": {"type": "kinematic", "velocity": [30, 0]}})",
                   8},
        MotionCase{"the camera moved in its physics step, over a still square",
                   R"({"name": "Main Camera", "tag": "MainCamera", "position": [-2, 0],
                       "camera": {"orthographicSize": 5.625},
                       "behaviours": [{"type": "CameraMover", "fields": {"speed": 30}}]},
                      {"name": "Still", "position": [0, 0], "sprite": "Square:white"})",
                   -8},
        MotionCase{"a square carried by an interpolated layer that code moves in its steps",
                   R"({"name": "Main Camera", "tag": "MainCamera", "camera": {"orthographicSize": 5.625}},
                      {"name": "Layer", "position": [-8, 0], "interpolate": true,
                       "behaviours": [{"type": "CameraMover", "fields": {"speed": 30}}],
                       "children": [{"name": "Square", "sprite": "Square:white"}]})",
                   8}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(SmoothMotion, GameLogicReadsTheSteppedPoseAndAPoseSetByCodeIsDrawnWhereItWasPut) {
  ASSERT_TRUE(game->LoadSceneJson(R"({"entities": [
    {"name": "Main Camera", "tag": "MainCamera", "camera": {"orthographicSize": 5.625}},
    {"name": "Body", "position": [-8, 0], "sprite": "Square:white", "body": {"type": "kinematic", "velocity": [30, 0]}}]})"));
  Entity& body = game->Find("Body");
  for (int i = 0; i < 7; ++i) {
    game->RunFrames(1, 1.0f / 60);
    const float steps = (body.Position().x + 8) / 0.6f;
    EXPECT_NEAR(steps, std::round(steps), 1e-3f) << "a whole number of 0.6-unit steps, frame " << i;
    EXPECT_LE(DrawnPosition(body).x, body.Position().x) << "drawn behind the last step, never ahead";
  }
  body.SetPosition({2, 0});
  game->RunFrames(1, 0.001f);  // no step in this frame
  EXPECT_EQ(LeftEdge(), 160 + 32) << "put there by code: drawn there";
  EXPECT_EQ(DrawnPosition(body), body.Position());
}

TEST_F(SmoothMotion, ALeapWithinAStepIsDrawnWhereItLands) {
  // 6 units a step, further than anything moves in one: a looping layer's leap, say.
  ASSERT_TRUE(game->LoadSceneJson(R"({"entities": [
    {"name": "Main Camera", "tag": "MainCamera", "camera": {"orthographicSize": 5.625}},
    {"name": "Layer", "position": [-30, 0], "interpolate": true,
     "behaviours": [{"type": "CameraMover", "fields": {"speed": 300}}]}]})"));
  Entity& layer = game->Find("Layer");
  for (int i = 0; i < 8; ++i) {
    game->RunFrames(1, 1.0f / 60);
    EXPECT_EQ(DrawnPosition(layer), layer.Position()) << "frame " << i;
  }
}

}  // namespace
}  // namespace mox
