#include "platform/services/vibrator.h"

#include <gtest/gtest.h>

#include <sstream>

#include "harness/test_game.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "platform/joycon/joycon_rumble.h"
#include "platform/joycon/joycon_stand_in.h"
#include "platform/joycon/joycon_system.h"

namespace mox {
namespace {

using testing::TempDir;
using testing::TestGame;

struct PcVibratorTest : ::testing::Test {
  TempDir data;
  std::unique_ptr<TestGame> game;
  std::vector<std::shared_ptr<JoyconStandIn>> connected;

  void SetUp() override {
    data.Write("project.json", R"({"firstScene": "A", "tags": [], "layers": {"Default": 0}})");
    game = std::make_unique<TestGame>(testing::TestGameOptions{data.path(), {}, /*registerGame=*/false});
    game->engine().System<JoyconSystem>()->SetScan(
        [this] { return std::vector<std::shared_ptr<JoyconDevice>>(connected.begin(), connected.end()); });
  }
  Vibrator& vibrator() { return *FindVibrator(game->engine()); }
  void StartJoyconManager() {
    ASSERT_TRUE(game->LoadSceneJson(
        R"({"entities": [{"name": "JoyConM", "behaviours": [{"type": "JoyconManager"}]}]})"));
    game->RunFrames(1);
  }
  void PlayScript(const std::string& text) {
    std::istringstream in(text);
    DataErrors errors;
    auto script = InputScript::Parse(in, "test", errors);
    ASSERT_TRUE(script);
    game->engine().System<Input>()->Play(std::move(*script));
  }
};

TEST_F(PcVibratorTest, WithNothingToShakeEachRequestIsOnlyLogged) {
  vibrator().Vibrate(500);
  vibrator().VibrateDefault();
  vibrator().Vibrate(0);
  EXPECT_TRUE(game->log().Contains("vibrate 500 ms"));
  EXPECT_TRUE(game->log().Contains("vibrate " + std::to_string(kDefaultVibrationMs) + " ms"));
  EXPECT_FALSE(game->log().Contains("vibrate 0 ms")) << "an empty request does nothing";
}

TEST_F(PcVibratorTest, AConnectedJoyconRumblesBothMotorsForTheTimeAsked) {
  auto right = connected.emplace_back(std::make_shared<JoyconStandIn>(false));
  StartJoyconManager();
  vibrator().Vibrate(250);
  vibrator().Vibrate(-3);
  const auto full = RumbleToMotors(160, 320, 1);
  EXPECT_EQ(right->Rumbles(), (std::vector<JoyconStandIn::RumbleRequest>{{full, 250}}));
  EXPECT_EQ(full.low, 0xFFFF);
  EXPECT_EQ(full.high, 0xFFFF);
  EXPECT_FALSE(game->log().Contains("vibrate 250 ms")) << "it shook something, so nothing is logged";
}

TEST_F(PcVibratorTest, WithoutAJoyconAConnectedGamePadRumbles) {
  StartJoyconManager();
  PlayScript("0 pad connect\n");
  game->RunFrames(3);
  ASSERT_EQ(game->engine().System<Input>()->PadCount(), 1);
  vibrator().Vibrate(120);
  EXPECT_TRUE(game->log().Contains("scripted game pad: rumble 65535 65535"));
  EXPECT_FALSE(game->log().Contains("vibrate 120 ms"));
}

}  // namespace
}  // namespace mox
