/*
 * Loads small scenes that pair an OS behaviour with an ObjectOsSwitch and checks both halves of
 * one path: the fields of the first reach the static flags on OS, and those flags decide whether
 * the entity carrying the second stays. The first test looks at the copying, the parameterised one
 * at the removal.
 */
#include "core/os.h"

#include <gtest/gtest.h>

#include "core/object_os_switch.h"
#include "harness/test_game.h"

namespace {

using mox::testing::TestGame;

// Both arguments are pasted in unchanged, so each must be a complete JSON object; "{}" sets no
// field.
std::string OsScene(const std::string& osFields, const std::string& switchFields) {
  return R"({"entities": [{"name": "OS", "behaviours": [{"type": "OS", "fields": )" + osFields +
         R"(}]}, {"name": "Switched", "behaviours": [{"type": "ObjectOsSwitch", "fields": )" + switchFields +
         "}]}]}";
}

TEST(OS, CopiesOnlyTheRaisedBuildFlagsAndTheVersionAndSurvivesLoads) {
  TestGame game;
  ASSERT_TRUE(game.LoadSceneJson(OsScene(R"({"Windows": false, "Android": false, "beta": true,
    "Version": "1.2.3"})",
                                         "{}")));
  EXPECT_EQ(OS::Ver, "") << "nothing is copied before the first frame";
  game.RunFrames(1);
  EXPECT_FALSE(OS::Win);
  EXPECT_FALSE(OS::And);
  EXPECT_TRUE(OS::Bet);
  EXPECT_EQ(OS::Ver, "1.2.3");
  EXPECT_NE(game.engine().Find("Switched"), nullptr) << "neither Win nor And: a Windows-only entity stays";
  ASSERT_TRUE(game.LoadScene("LOADING"));
  EXPECT_NE(game.engine().Find("OS"), nullptr);
}

// stays tells whether the Switched entity can still be found after the frames have run.
struct SwitchCase {
  const char* os;
  const char* fields;
  bool stays;
};

class ObjectOsSwitchCases : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(ObjectOsSwitchCases, RemovesEntitiesOfTheOtherBuildKind) {
  TestGame game;
  ASSERT_TRUE(game.LoadSceneJson(OsScene(GetParam().os, GetParam().fields)));
  // The flags are copied during the first frame, so the second leaves the switch time to act on
  // them.
  game.RunFrames(2);
  EXPECT_EQ(game.engine().Find("Switched") != nullptr, GetParam().stays)
      << GetParam().os << " " << GetParam().fields;
}

// In the third row the build raises Win while the switch asks for Android only, so the entity
// goes. In the sixth the switch asks for beta and the build never raised it, so it goes too.
INSTANTIATE_TEST_SUITE_P(
    BuildKinds, ObjectOsSwitchCases,
    ::testing::Values(SwitchCase{R"({"Windows": true})", R"({"Windows": true})", true},
                      SwitchCase{R"({"Windows": false, "Android": true})", R"({"Windows": true})", false},
                      SwitchCase{R"({"Windows": true})", R"({"Windows": false, "Android": true})", false},
                      SwitchCase{R"({"Windows": true, "beta": true})", R"({"betaON": true})", true},
                      SwitchCase{R"({"Windows": true, "beta": true})", R"({"betaOFF": true})", false},
                      SwitchCase{R"({"Windows": true})", R"({"betaON": true})", false},
                      SwitchCase{R"({"Windows": true})", R"({"betaOFF": true})", true}));

}  // namespace
