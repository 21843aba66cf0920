#include "platform/engine/build_settings.h"

#include <gtest/gtest.h>

#include "harness/test_game.h"
#include "platform/base/data_paths.h"

namespace mox {
namespace {

using testing::TempDir;
using testing::TestGame;

TEST(BuildSettings, TheGamesFileHoldsEverySetting) {
  TestGame game;
  const BuildSettings* s = game.engine().System<BuildSettings>();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->StorePageLink().rfind("https://", 0), 0u) << s->StorePageLink();
  EXPECT_FALSE(s->AdsGameId().empty());
  EXPECT_FLOAT_EQ(s->RewardedVideoSeconds(), 5);
  EXPECT_FALSE(s->AdsNeverReady()) << "the shipped build must be able to show its video";
}

TEST(BuildSettings, MissingOrWrongValuesAreEachReported) {
  TempDir dir;
  const struct {
    const char* json;
    std::vector<std::string> paths;
  } cases[] = {
      {R"({"storePageLink": "https://x", "adsGameId": "g", "rewardedVideoSeconds": 3, "adsNeverReady": true})",
       {}},
      {R"({"adsGameId": "g", "rewardedVideoSeconds": 3, "adsNeverReady": true})", {"/storePageLink"}},
      {R"({"storePageLink": "", "adsGameId": 4, "rewardedVideoSeconds": 0, "adsNeverReady": "no"})",
       {"/storePageLink", "/adsGameId", "/rewardedVideoSeconds", "/adsNeverReady"}},
      {R"({"storePageLink": "https://x", "adsGameId": "g", "rewardedVideoSeconds": 3, "adsNeverReady": true,
          "videoLength": 5})",
       {"/videoLength"}},
      {R"([1, 2])", {""}},
      {R"({"storePageLink": )", {""}},
  };
  for (auto& c : cases) {
    dir.Write("build_settings.json", c.json);
    DataErrors errors;
    auto s = BuildSettings::Load(dir.path() / "build_settings.json", errors);
    std::vector<std::string> paths;
    for (auto& e : errors) paths.push_back(e.path);
    EXPECT_EQ(paths, c.paths) << c.json;
    if (c.paths.empty()) {
      EXPECT_EQ(s->StorePageLink(), "https://x");
      EXPECT_EQ(s->AdsGameId(), "g");
      EXPECT_FLOAT_EQ(s->RewardedVideoSeconds(), 3);
      EXPECT_TRUE(s->AdsNeverReady());
    }
  }
  DataErrors errors;
  BuildSettings::Load(dir.path() / "absent.json", errors);
  EXPECT_EQ(errors.size(), 1u);
}

}  // namespace
}  // namespace mox
