#include "platform/base/quaternion.h"

#include <gtest/gtest.h>

namespace mox {
namespace {

struct ComposeCase {
  const char* what;
  float shooter;  // the shooter's turn, degrees
  Quaternion extra;
  float shot;  // the shot's turn
};

using Compose = ::testing::TestWithParam<ComposeCase>;

TEST_P(Compose, GivesTheShotTheProductOfTheShootersTurnAndTheExtraRotation) {
  const ComposeCase& c = GetParam();
  EXPECT_NEAR(ComposeZ(c.shooter, c.extra), c.shot, 1e-3f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Rotations, Compose,
    ::testing::Values(
        ComposeCase{"no extra rotation", 30, {0, 0, 0, 1}, 30},
        ComposeCase{"a quarter turn more", 30, Quaternion::AboutZ(90), 120},
        ComposeCase{"past half a turn wraps round", 170, Quaternion::AboutZ(20), -170},
        ComposeCase{"a turn back", -45, Quaternion::AboutZ(-90), -135},
        ComposeCase{"a quaternion not of unit length", 0, {0, 0, 1, 1}, 90},
        ComposeCase{"half a turn", 90, {0, 0, 0.70710678f, 0.70710678f}, 180},
        ComposeCase{"a zero quaternion is no rotation", 10, {0, 0, 0, 0}, 10},
        ComposeCase{"a tilt about y keeps the direction on the screen", 60, {0, 0.258819f, 0, 0.965926f}, 60},
        ComposeCase{"a turn, then a tilt about x: atan2(0.5 cos 60, cos 30)", 0,
                    Quaternion{0.5f, 0, 0, 0.8660254f} * Quaternion::AboutZ(30), 16.1021f}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(Quaternion, ProductOfTurnsAboutZIsTheTurnBySumAndItsOrderMattersForTilts) {
  const Quaternion q = Quaternion::AboutZ(25) * Quaternion::AboutZ(50);
  EXPECT_NEAR(q.ZDegrees(), 75, 1e-4f);
  const Quaternion tilt{0.5f, 0, 0, 0.8660254f};  // 60 degrees about x
  EXPECT_NE((tilt * Quaternion::AboutZ(30)).ZDegrees(), (Quaternion::AboutZ(30) * tilt).ZDegrees());
}

}  // namespace
}  // namespace mox
