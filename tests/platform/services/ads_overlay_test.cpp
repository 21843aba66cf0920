#include "platform/services/ads_overlay.h"

#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include "platform/input/input_script.h"
#include "platform/render/screen_fixture.h"
#include "platform/ui/ui_text.h"

namespace mox {
namespace {

using testing::Receiver;
using testing::ScreenFixture;

constexpr const char* kPlacement = "rewardedVideo";

// One delivered result and where it was delivered.
struct Delivery {
  AdResult result;
  long shownIn;  // the frame count when Show was called
  long frame;
  std::thread::id thread;
  bool insideShow;
};

struct AdsOverlayTest : ScreenFixture {
  std::vector<Delivery> deliveries;
  bool inShow = false;

  void BootWith(float videoSeconds, bool neverReady) {
    data.Write(
        "build_settings.json", R"({"storePageLink": "https://moxquest.example/store", "adsGameId": "g1",
      "rewardedVideoSeconds": )" + std::to_string(videoSeconds) +
                                   R"(, "adsNeverReady": )" + (neverReady ? "true" : "false") + "}");
    // A game button over the whole screen, under wherever the overlay is.
    data.Write("scenes/A.json", R"({"entities": [{"name": "Below", "behaviours": [{"type": "Receiver"}],
      "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}, "image": {"colour": "green"},
      "button": {"onClick": {"behaviour": "Receiver", "method": "Ping"}}}]})");
    Boot();
    ASSERT_TRUE(game->LoadScene("A"));
    game->RunFrames(1);
  }
  AdsService& Ads() {
    AdsService* ads = FindAdsService(engine());
    EXPECT_NE(ads, nullptr);
    return *ads;
  }
  void Show() {
    inShow = true;
    const long shownIn = engine().GetTime().frameCount;
    Ads().Show(kPlacement, [this, shownIn](AdResult r) {
      deliveries.push_back({r, shownIn, engine().GetTime().frameCount, std::this_thread::get_id(), inShow});
    });
    inShow = false;
  }
  std::vector<AdResult> Results() const {
    std::vector<AdResult> out;
    for (auto& d : deliveries) out.push_back(d.result);
    return out;
  }
  void Play(const std::string& script) {
    std::istringstream in(script);
    DataErrors errors;
    auto parsed = InputScript::Parse(in, "test script", errors);
    ASSERT_TRUE(parsed) << ::testing::PrintToString(errors.size());
    input().Play(std::move(*parsed));
  }
  std::vector<std::string>& BelowCalls() { return engine().Find("Below")->Get<Receiver>()->calls; }
  bool OverlayOnScreen() { return ui().ControlCentre("Ads Skip").has_value(); }
};

TEST_F(AdsOverlayTest, FinishedComesOnlyOnceTheWholeVideoHasPlayed) {
  BootWith(2, false);
  Ads().Initialize("g1");
  ASSERT_TRUE(Ads().IsReady(kPlacement));
  Show();
  game->RunSeconds(0.5, 0.1f);
  EXPECT_TRUE(OverlayOnScreen());
  EXPECT_EQ(engine().Find("Ads Countdown")->Component<UiText>()->text, "2") << "1.5 s left, shown rounded up";
  game->RunSeconds(1.4, 0.1f);
  EXPECT_TRUE(deliveries.empty()) << "ended before its length";
  EXPECT_TRUE(OverlayOnScreen());
  game->RunSeconds(0.2, 0.1f);
  EXPECT_EQ(Results(), std::vector<AdResult>{AdResult::Finished});
  EXPECT_FALSE(OverlayOnScreen());
  game->RunSeconds(3, 0.1f);
  EXPECT_EQ(deliveries.size(), 1u) << "one result per video";
}

TEST_F(AdsOverlayTest, TheVideoRunsOnRealTimeWhileTheGameIsPaused) {
  BootWith(1, false);
  Ads().Initialize("g1");
  engine().GetTime().timeScale = 0;
  Show();
  game->RunSeconds(1.2, 0.1f);
  EXPECT_EQ(Results(), std::vector<AdResult>{AdResult::Finished});
}

TEST_F(AdsOverlayTest, ClickingSkipGivesSkippedAndNoClickReachesTheGameBelow) {
  BootWith(5, false);
  Ads().Initialize("g1");
  Show();
  game->RunFrames(1);
  ClickAt({5, 5});                                   // on the shade around the panel
  ClickAt({float(kWidth) / 2, float(kHeight) / 2});  // on the panel
  EXPECT_TRUE(BelowCalls().empty()) << "a click went through the overlay";
  EXPECT_TRUE(deliveries.empty());
  Play("0 click Ads Skip\n");
  ASSERT_TRUE(game->RunUntil([&] { return !deliveries.empty(); }, 1));
  EXPECT_EQ(Results(), std::vector<AdResult>{AdResult::Skipped});
  EXPECT_TRUE(BelowCalls().empty()) << "the skip click also reached the game";
  EXPECT_FALSE(OverlayOnScreen());
  ClickAt({5, 5});
  EXPECT_EQ(BelowCalls(), std::vector<std::string>{"Ping()"}) << "the game's button stays blocked";
}

TEST_F(AdsOverlayTest, KeyboardNavigationReachesOnlyTheOverlaysButtons) {
  BootWith(5, false);
  Ads().Initialize("g1");
  Show();
  Play("0 key Tab\n+0.1 key Return\n");
  ASSERT_TRUE(game->RunUntil([&] { return !deliveries.empty(); }, 1));
  EXPECT_EQ(Results(), std::vector<AdResult>{AdResult::Skipped});
  EXPECT_TRUE(BelowCalls().empty()) << "Tab and Enter used the game's button under the overlay";
  Play("0 key Tab\n+0.1 key Return\n");
  game->RunSeconds(0.5);
  EXPECT_EQ(BelowCalls(), std::vector<std::string>{"Ping()"}) << "the game's button left out of navigation";
}

TEST_F(AdsOverlayTest, ResultsComeOnTheMainThreadInALaterFrameNeverInsideShow) {
  BootWith(0.5f, false);
  // Failed before initialising, Skipped, then Finished.
  Show();
  Ads().Initialize("g1");
  Show();
  Play("0 click Ads Skip\n");
  ASSERT_TRUE(game->RunUntil([&] { return deliveries.size() == 2; }, 1));
  Show();
  ASSERT_TRUE(game->RunUntil([&] { return deliveries.size() == 3; }, 2));
  EXPECT_EQ(Results(), (std::vector<AdResult>{AdResult::Failed, AdResult::Skipped, AdResult::Finished}));
  for (auto& d : deliveries) {
    EXPECT_FALSE(d.insideShow) << "delivered inside Show";
    EXPECT_EQ(d.thread, std::this_thread::get_id());
    EXPECT_GT(d.frame, d.shownIn) << "delivered in the frame of Show";
  }
}

TEST_F(AdsOverlayTest, NotReadyBeforeInitialisingOrWhileAVideoShows) {
  BootWith(5, false);
  EXPECT_FALSE(Ads().IsReady(kPlacement)) << "ready before Initialize";
  Ads().Initialize("g1");
  EXPECT_TRUE(Ads().IsReady(kPlacement));
  Show();
  EXPECT_FALSE(Ads().IsReady(kPlacement)) << "ready for a second video while one shows";
  Show();
  game->RunFrames(1);
  EXPECT_EQ(Results(), std::vector<AdResult>{AdResult::Failed});
  EXPECT_TRUE(OverlayOnScreen()) << "the refused second video ended the first";
  Play("0 click Ads Skip\n");
  ASSERT_TRUE(game->RunUntil([&] { return deliveries.size() == 2; }, 1));
  EXPECT_EQ(Results()[1], AdResult::Skipped);
  EXPECT_TRUE(Ads().IsReady(kPlacement)) << "not ready again after a video";
}

TEST_F(AdsOverlayTest, TheNeverReadySettingFailsEveryShowWithoutAnOverlay) {
  BootWith(5, true);
  Ads().Initialize("g1");
  EXPECT_FALSE(Ads().IsReady(kPlacement));
  Show();
  EXPECT_TRUE(deliveries.empty()) << "Failed delivered inside Show";
  game->RunFrames(1);
  EXPECT_EQ(Results(), std::vector<AdResult>{AdResult::Failed});
  EXPECT_FALSE(OverlayOnScreen());
}

}  // namespace
}  // namespace mox
