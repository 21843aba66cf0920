#pragma once
// The settings of this build, kept in data/build_settings.json and nowhere in code: the store page the share
// texts link to, the identifier the ads service is initialised with, the length of the PC's stand-in
// rewarded video, and a switch that makes that video never ready (to exercise that path). Read once when the
// engine starts; reached with engine.System<BuildSettings>(). Immutable afterwards: any thread may read it.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/base/data_error.h"
#include "platform/engine/engine_system.h"

namespace mox {

class Engine;

class BuildSettings : public EngineSystem {
 public:
  // Every key is required; each problem is added to ERRORS and leaves its value empty, 0 or false.
  static std::unique_ptr<BuildSettings> Load(const std::filesystem::path& file, DataErrors& errors);

  const std::string& StorePageLink() const { return storePageLink_; }
  const std::string& AdsGameId() const { return adsGameId_; }
  float RewardedVideoSeconds() const { return rewardedVideoSeconds_; }
  bool AdsNeverReady() const { return adsNeverReady_; }

 private:
  std::string storePageLink_;
  std::string adsGameId_;
  float rewardedVideoSeconds_ = 0;
  bool adsNeverReady_ = false;
};

// Reads the game data's build_settings.json into a BuildSettings system; its problems go to the log.
void InstallBuildSettings(Engine& engine);

}  // namespace mox
