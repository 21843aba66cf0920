#pragma once
// A small data folder for the drawing, interface and input tests: a 320 x 180 screen whose interface units
// are its pixels, a palette of a few pure colours, sorting layers, input bindings and whatever sprites and
// animation controllers a test adds, booted headless through the test harness.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "harness/test_game.h"
#include "platform/base/colour.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/render/draw_system.h"
#include "platform/render/window.h"
#include "platform/ui/ui_system.h"

namespace mox::testing {

// Records the calls that interface controls and animation events make, in order, as "Method(value)".
class Receiver : public Behaviour {
 public:
  std::vector<std::string> calls;
  void Ping() { calls.push_back("Ping()"); }
  void TakeInt(int32_t v) { calls.push_back("TakeInt(" + std::to_string(v) + ")"); }
  void TakeFloat(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", double(v));
    calls.push_back(std::string("TakeFloat(") + text + ")");
  }
  void TakeBool(bool v) { calls.push_back(std::string("TakeBool(") + (v ? "true" : "false") + ")"); }
  void TakeString(std::string v) { calls.push_back("TakeString(" + v + ")"); }
};

inline void RegisterReceiver(BehaviourRegistry& r) {
  r.Add<Receiver>("Receiver")
      .Method("Ping", &Receiver::Ping)
      .Method("TakeInt", &Receiver::TakeInt)
      .Method("TakeFloat", &Receiver::TakeFloat)
      .Method("TakeBool", &Receiver::TakeBool)
      .Method("TakeString", &Receiver::TakeString);
}

struct ScreenFixture : ::testing::Test {
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 180;
  TempDir data;
  std::unique_ptr<TestGame> game;
  std::function<void(BehaviourRegistry&)> registerExtra;

  ScreenFixture() {
    data.Write("project.json",
               R"({"firstScene": "A", "tags": ["MainCamera"], "layers": {"Default": 0, "UI": 5},
      "sortingLayers": ["Back", "Default", "Front"],
      "display": {"width": 320, "height": 180, "clearColour": "black"},
      "ui": {"referenceResolution": [320, 180]},
      "input": {
        "buttons": {"Jump": {"keys": ["Space"], "pad": ["a"]}, "Attack": {"keys": ["X"], "pad": ["x"]},
                    "2": {"pad": ["x"]}, "10": {"pad": ["lefttrigger"]}},
        "axes": {"Horizontal": {"negative": ["Left"], "positive": ["Right"], "stick": "leftx"},
                 "Vertical": {"negative": ["Down"], "positive": ["Up"], "stick": "lefty", "invert": true}}}})");
    data.Write("palette.txt",
               "# test colours\nk #000000 black\nw #ffffff white\nr #ff0000 red\ng #00ff00 green\n"
               "b #0000ff blue\ny #ffff00 yellow\n");
    data.Write("scenes/A.json", R"({"entities": []})");
  }

  // Boots the engine on the data written so far.
  void Boot() {
    auto extra = registerExtra;
    game = std::make_unique<TestGame>(TestGameOptions{data.path(),
                                                      [extra](BehaviourRegistry& r) {
                                                        RegisterReceiver(r);
                                                        if (extra) extra(r);
                                                      },
                                                      /*registerGame=*/false});
  }
  Engine& engine() { return game->engine(); }
  Window& window() { return *engine().System<Window>(); }
  Input& input() { return *engine().System<Input>(); }
  UiSystem& ui() { return *engine().System<UiSystem>(); }
  DrawSystem& draw() { return *engine().System<DrawSystem>(); }

  // The pixel at a screen point of the last frame, as bytes "r,g,b".
  std::string Pixel(Vec2 at) {
    auto c = window().ReadPixel(at);
    if (!c) return "outside";
    return std::to_string(c->R8()) + "," + std::to_string(c->G8()) + "," + std::to_string(c->B8());
  }
  // True when the pixel at AT is within TOLERANCE of R, G, B in every channel.
  ::testing::AssertionResult PixelNear(Vec2 at, int r, int g, int b, int tolerance = 2) {
    auto c = window().ReadPixel(at);
    if (!c) return ::testing::AssertionFailure() << "no pixel at " << at.x << ", " << at.y;
    if (std::abs(c->R8() - r) > tolerance || std::abs(c->G8() - g) > tolerance ||
        std::abs(c->B8() - b) > tolerance)
      return ::testing::AssertionFailure() << "pixel at " << at.x << ", " << at.y << " is " << Pixel(at)
                                           << ", not " << r << "," << g << "," << b;
    return ::testing::AssertionSuccess();
  }
  // Clicks the left mouse button at AT: pressed in one frame, released in the next.
  void ClickAt(Vec2 at) {
    input().Apply(MouseButtonEvent{0, true, at});
    game->RunFrames(1);
    input().Apply(MouseButtonEvent{0, false, at});
    game->RunFrames(1);
  }
  Vec2 CentreOf(const std::string& name) {
    auto c = ui().ControlCentre(name);
    EXPECT_TRUE(c) << name << " is not on the screen";
    return c.value_or(Vec2{-1, -1});
  }
};

}  // namespace mox::testing
