#pragma once
// The PC's rewarded-video ads service: an overlay over the game that plays a countdown "video" of the
// build's length (BuildSettings::RewardedVideoSeconds, real seconds: the game's time scale does not stretch
// it) with a "Skip" button. Running to the end gives Finished, the button (clicked, or submitted from the
// keyboard or a game pad) gives Skipped. A placement is ready once the service is initialised with a game
// identifier, while no video is showing, unless the build's AdsNeverReady switch is on; a Show that is not
// ready gives Failed. Any placement name is accepted. The result handler is called through Engine::Post,
// so at the start of the frame after the result, on the main thread, and never inside Show. While the
// video shows, the overlay takes the pointer and the interface's navigation (overlay_panel.h); the game
// keeps running beneath it. Its entities are "Ads Overlay" and its parts "Ads Skip", "Ads Countdown" and
// "Ads Progress". Reached with FindAdsService. Main thread.
#include <functional>
#include <string>

#include "platform/engine/engine_system.h"
#include "platform/engine/entity_ref.h"
#include "platform/services/ads_service.h"
#include "platform/services/overlay_panel.h"

namespace mox {

class BuildSettings;
class Engine;
class Entity;

class AdsOverlay : public EngineSystem, public AdsService {
 public:
  AdsOverlay(Engine& engine, const BuildSettings& settings);

  void Initialize(const std::string& gameId) override;
  bool IsReady(const std::string& placement) const override;
  void Show(const std::string& placement, std::function<void(AdResult)> onResult) override;

  bool Showing() const { return panel_.Showing(); }
  // Counts the video down and ends it; after the frame's updates, before drawing.
  void LateFrame() override;

 private:
  void Build();
  void End(AdResult result);
  void Redraw(double elapsed);

  Engine& engine_;
  float videoSeconds_;
  bool neverReady_;
  std::string gameId_;
  OverlayPanel panel_;
  EntityRef countdown_;
  EntityRef progress_;
  std::function<void(AdResult)> onResult_;
  double startedAt_ = 0;  // unscaled time of the frame that showed it
};

// Adds the overlay as the engine's ads service; needs the build settings and the interface installed.
void InstallAdsOverlay(Engine& engine);

}  // namespace mox
