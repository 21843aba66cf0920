#pragma once
// The rewarded-video ads service. On PC it is an overlay that plays a short countdown "video" with a skip
// control (length and a never-ready switch in data/build_settings.json). Main thread only; the result
// handler is called on the main thread, at the start of a frame, never inside Show().
#include <functional>
#include <string>

namespace mox {

class Engine;

enum class AdResult { Failed = 0, Skipped = 1, Finished = 2 };

class AdsService {
 public:
  virtual ~AdsService() = default;
  // Starts the service for the game's identifier; safe to call more than once.
  virtual void Initialize(const std::string& gameId) = 0;
  virtual bool IsReady(const std::string& placement) const = 0;
  // Shows a video of PLACEMENT; a placement that is not ready gives Failed.
  virtual void Show(const std::string& placement, std::function<void(AdResult)> onResult) = 0;
};

// The engine's ads service; nullptr before the systems are installed.
AdsService* FindAdsService(Engine& engine);

}  // namespace mox
