#include "platform/services/ads_overlay.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/build_settings.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_text.h"

namespace mox {

namespace {

constexpr int kRaise = 10;  // over the share sheet

}  // namespace

// The PC build's ads service is the overlay.
AdsService* FindAdsService(Engine& engine) {
  return engine.System<AdsOverlay>();
}

AdsOverlay::AdsOverlay(Engine& engine, const BuildSettings& settings)
    : engine_(engine),
      videoSeconds_(settings.RewardedVideoSeconds()),
      neverReady_(settings.AdsNeverReady()),
      panel_(engine, "Ads", kRaise) {
  if (!(videoSeconds_ > 0))
    engine_.GetLog().Error("ads: the build settings give no video length; never ready");
}

void AdsOverlay::Initialize(const std::string& gameId) {
  if (gameId.empty()) {
    engine_.GetLog().Error("ads: initialised without a game identifier; not ready");
    return;
  }
  if (gameId == gameId_) return;
  gameId_ = gameId;
  engine_.GetLog().Info("ads: initialised for " + gameId_ +
                        (neverReady_ ? " (never ready in this build)" : ""));
}

bool AdsOverlay::IsReady(const std::string& placement) const {
  return !gameId_.empty() && !neverReady_ && videoSeconds_ > 0 && !placement.empty() && !Showing() &&
         engine_.System<UiSystem>();
}

void AdsOverlay::Show(const std::string& placement, std::function<void(AdResult)> onResult) {
  if (!IsReady(placement)) {
    engine_.GetLog().Info("ads: \"" + placement + "\" is not ready");
    engine_.Post([onResult = std::move(onResult)] {
      if (onResult) onResult(AdResult::Failed);
    });
    return;
  }
  if (!panel_.Built()) Build();
  onResult_ = std::move(onResult);
  startedAt_ = engine_.GetTime().unscaledTime;
  engine_.GetLog().Info("ads: showing \"" + placement + "\"");
  Redraw(0);
  panel_.Show();
}

void AdsOverlay::Build() {
  using Tone = OverlayPanel::Tone;
  Entity* panel = panel_.Build({{0.2f, 0.22f}, {0.8f, 0.78f}});
  if (!panel) return;
  panel_.Label(*panel, "Title", {{0.05f, 0.8f}, {0.95f, 0.95f}}, "Video ad", 0.05f, Tone::Title,
               TextAlign::Centre);
  countdown_ = panel_
                   .Label(*panel, "Countdown", {{0.05f, 0.42f}, {0.95f, 0.78f}}, "", 0.14f, Tone::Title,
                          TextAlign::Centre)
                   .Ref();
  Entity& trough = panel_.Bar(*panel, "Trough", {{0.08f, 0.3f}, {0.92f, 0.36f}}, true);
  progress_ = panel_.Bar(trough, "Progress", {{0, 0}, {0, 1}}, false).Ref();
  panel_.Label(*panel, "Reward", {{0.05f, 0.06f}, {0.6f, 0.22f}}, "Watch to the end for the reward", 0.032f,
               Tone::Quiet, TextAlign::Left);
  panel_.Button(*panel, "Skip", {{0.64f, 0.06f}, {0.95f, 0.22f}}, "Skip", [this] { End(AdResult::Skipped); });
}

void AdsOverlay::Redraw(double elapsed) {
  const double remaining = std::max(0.0, double(videoSeconds_) - elapsed);
  if (Entity* e = countdown_.Get()) e->Component<UiText>()->text = std::to_string(int(std::ceil(remaining)));
  if (Entity* e = progress_.Get())
    e->Component<UiRect>()->anchorMax.x = float(std::clamp(elapsed / videoSeconds_, 0.0, 1.0));
}

void AdsOverlay::LateFrame() {
  if (!Showing()) return;
  panel_.KeepModal();
  const double elapsed = engine_.GetTime().unscaledTime - startedAt_;
  if (elapsed + 1e-6 >= videoSeconds_) {
    End(AdResult::Finished);
    return;
  }
  Redraw(elapsed);
}

void AdsOverlay::End(AdResult result) {
  if (!Showing()) return;
  panel_.Hide();
  engine_.GetLog().Info(result == AdResult::Finished ? "ads: the video finished"
                                                     : "ads: the video was skipped");
  engine_.Post([onResult = std::move(onResult_), result] {
    if (onResult) onResult(result);
  });
  onResult_ = nullptr;
}

void InstallAdsOverlay(Engine& engine) {
  const BuildSettings* settings = engine.System<BuildSettings>();
  const BuildSettings none;
  engine.AddSystem(std::make_unique<AdsOverlay>(engine, settings ? *settings : none));
}

}  // namespace mox
