#include "settings/vive.h"

#include <gtest/gtest.h>

#include "harness/test_game.h"
#include "platform/joycon/joycon_stand_in.h"
#include "platform/joycon/joycon_system.h"
#include "settings/vibration.h"

namespace {

using mox::JoyconStandIn;
using mox::testing::TestGame;

// The vibrator's requests arrive as a right Joy-Con's rumbles, in milliseconds.
struct VivePattern : ::testing::Test {
  std::unique_ptr<TestGame> game;
  std::shared_ptr<JoyconStandIn> joycon = std::make_shared<JoyconStandIn>(false);

  void SetUp() override {
    game = std::make_unique<TestGame>();
    game->engine().System<mox::JoyconSystem>()->SetScan(
        [this] { return std::vector<std::shared_ptr<mox::JoyconDevice>>{joycon}; });
    ASSERT_TRUE(game->LoadSceneJson(R"({"entities": [
      {"name": "JoyConM", "behaviours": [{"type": "JoyconManager"}]},
      {"name": "Vive", "behaviours": [{"type": "vive"}]}]})"));
  }
  std::vector<uint32_t> Durations() {
    std::vector<uint32_t> out;
    for (const auto& r : joycon->Rumbles()) out.push_back(r.durationMs);
    return out;
  }
};

TEST_F(VivePattern, OneLongBuzzThenEachStrengthHeldFor30SlotsRampingUpTo15AndBack) {
  const int levels = 16 + 15 + 2;  // 0 to 15, 14 down to 0, then 1 again
  game->RunFrames(1 + levels * 30, 1.0f / 60);
  std::vector<uint32_t> expected{500};
  std::vector<int> strengths;
  for (int a = 0; a <= 15; ++a) strengths.push_back(a);
  for (int a = 14; a >= 0; --a) strengths.push_back(a);
  strengths.push_back(1);
  for (int a : strengths)
    for (int slot = 0; slot < 30 && a > 0; ++slot) expected.push_back(uint32_t(a));
  const auto got = Durations();
  ASSERT_GE(got.size(), expected.size());
  EXPECT_EQ(std::vector<uint32_t>(got.begin(), got.begin() + long(expected.size())), expected)
      << "at 60 frames a second every frame is one slot; strength 0 leaves the motor still";
  EXPECT_TRUE(game->log().Contains("vibPOWER=0"));
  EXPECT_TRUE(game->log().Contains("vibPOWER=15"));
}

TEST_F(VivePattern, EachSlotLasts16Milliseconds) {
  const float frame = 0.001f;
  game->RunFrames(1, frame);  // the long buzz
  // Strength 1 starts after the 30 still slots of strength 0: about 30 x 16 ms.
  std::vector<long> frames;
  for (long f = 1; f <= 700 && frames.size() < 6; ++f) {
    const size_t before = joycon->Rumbles().size();
    game->RunFrames(1, frame);
    if (joycon->Rumbles().size() > before) frames.push_back(f);
  }
  ASSERT_EQ(frames.size(), 6u);
  EXPECT_NEAR(double(frames[0]), 30 * 16, 30) << "strength 0 held for 30 slots";
  for (size_t i = 1; i < frames.size(); ++i) {
    EXPECT_GE(frames[i] - frames[i - 1], 16);
    EXPECT_LE(frames[i] - frames[i - 1], 17);
  }
}

TEST_F(VivePattern, WithoutAVibratorNothingBreaks) {
  Vibration::Destruct();
  Vibration::Vibrate(game->engine(), 20);
  EXPECT_EQ(Vibration::vibrator, mox::FindVibrator(game->engine())) << "the first use looks it up";
}

}  // namespace
