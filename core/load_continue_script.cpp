#include "core/load_continue_script.h"

#include "core/os.h"
#include "core/save_keys.h"
#include "core/save_level_script.h"
#include "core/scene_names.h"
#include "platform/engine/build_settings.h"
#include "platform/engine/engine.h"
#include "platform/services/ads_service.h"

namespace {

// The buttons pass these numbers to StringArgFunction, so renumbering them means changing the
// scenes' button arguments too.
enum Choice {
  kGiveUp = 0,
  kContinue = 1,
  kTitle = 2,
  kVideoContinue = 3,
  kGameoverContinue = 4,
  kVideoGameoverContinue = 5,
  kOpenContinueScreen = 6
};
// Outcomes stored under "Ads". Update leads both refusals to the title; only the granted value
// continues the game.
constexpr int kAdsNone = 0;
constexpr int kAdsGranted = 1;
constexpr int kAdsRefusedCleared = 2;
constexpr int kAdsRefused = 3;
constexpr const char* kSkippedLog = "The ad was skipped before reaching the end.";

}  // namespace

void LoadContinueScript::Start() {
  auto& store = GetEngine().Store();
  Name = store.GetString(save_keys::kName, save_keys::kNameDefault);
  if (auto* ads = mox::FindAdsService(GetEngine()))
    if (auto* settings = GetEngine().System<mox::BuildSettings>()) ads->Initialize(settings->AdsGameId());
  Level = store.GetString(save_keys::kContinueLevel, save_keys::kContinueLevelContinueDefault);
}

void LoadContinueScript::Update() {
  auto& store = GetEngine().Store();
  シーン遷移 = store.GetInt(save_keys::kAds, kAdsNone);
  if (シーン遷移 == kAdsGranted) {
    // The outcome is reset before the scene changes. Left in the store, it would make the next
    // continue screen jump away on its first Update.
    store.SetInt(save_keys::kAds, kAdsNone);
    GetEngine().LoadScene(SaveLevelScript::Continue);
  } else if (シーン遷移 == kAdsRefusedCleared || シーン遷移 == kAdsRefused) {
    store.SetInt(save_keys::kAds, kAdsNone);
    GetEngine().LoadScene(scenes::kTitle);
  }
}

void LoadContinueScript::StringArgFunction(int a) {
  auto& store = GetEngine().Store();
  Name = store.GetString(save_keys::kName, save_keys::kNameDefault);
  // While a video is under way every choice but opening the continue screen is dropped, so a
  // second press can neither start another ad nor change the scene.
  if (seeingAds && a != kOpenContinueScreen) return;
  switch (a) {
    case kGiveUp:
      store.SetString(save_keys::kScene, scenes::kNoContinuePoint);
      store.SetInt(save_keys::kCoin, 0);
      store.SetInt(save_keys::kScore, 0);
      // The continue point is already cleared above, so BackToTitle need not do it.
      BackToTitle(false);
      break;
    case kContinue:
      // Resumes at the shared scene name that SaveLevelScript keeps, not at `Level`, which is the
      // restart scene after a game over.
      GetEngine().LoadScene(SaveLevelScript::Continue);
      break;
    case kTitle:
      BackToTitle(true);
      break;
    case kVideoContinue:
      ShowVideo(false);
      break;
    case kGameoverContinue:
      store.SetString(save_keys::kScene, scenes::kNoContinuePoint);
      store.SetInt(save_keys::kScore, 0);
      store.SetInt(save_keys::kCoin, 30);
      GetEngine().LoadScene(Level);
      break;
    case kVideoGameoverContinue:
      ShowVideo(true);
      break;
    case kOpenContinueScreen:
      GetEngine().LoadScene(OS::And2 ? scenes::kContinueAds : scenes::kContinue);
      break;
    default:
      break;
  }
}

// With the flag set, the continue point is cleared only on the way to the debug title; the
// ordinary title leaves it as it was.
void LoadContinueScript::BackToTitle(bool clearContinuePointForDebug) {
  if (Name == save_keys::kDebugTitleName && !OS::Bet) {
    if (clearContinuePointForDebug)
      GetEngine().Store().SetString(save_keys::kScene, scenes::kNoContinuePoint);
    GetEngine().LoadScene(scenes::kDebugTitle);
  } else {
    GetEngine().LoadScene(scenes::kTitle);
  }
}

void LoadContinueScript::ShowVideo(bool afterGameover) {
  auto* ads = mox::FindAdsService(GetEngine());
  // Without an ad service or a loaded ad nothing has changed yet, so the other choices go on
  // working.
  if (!ads || !ads->IsReady(kPlacement)) return;
  seeingAds = true;
  // The handler only writes the store: the scene change is made by the next frame's read of "Ads".
  // It writes even when the screen is gone by then: the next continue screen acts on the stored value.
  mox::EntityRef self = GetEntity().Ref();
  mox::Engine* enginePtr = &GetEngine();
  // The handler captures a reference to the entity instead of `this`, because the screen may be
  // gone when the ad ends; the script is looked up again and may be null.
  ads->Show(kPlacement, [self, enginePtr, afterGameover](mox::AdResult result) {
    mox::Engine& engine = *enginePtr;
    auto& store = engine.Store();
    mox::Entity* entity = self.Get();
    auto* script = entity ? entity->Get<LoadContinueScript>() : nullptr;
    if (result == mox::AdResult::Finished) {
      // The new run's score and coins are written only once the video was watched to the end, so a
      // skipped one costs the player nothing.
      if (afterGameover) {
        store.SetInt(save_keys::kScore, 0);
        store.SetInt(save_keys::kCoin, 30);
      }
      // `seeingAds` stays set here, which keeps the other choices blocked until Update loads the
      // scene.
      store.SetInt(save_keys::kAds, kAdsGranted);
      engine.GetLog().Info("Ads=1");
      return;
    }
    engine.GetLog().Info(kSkippedLog);
    if (script) script->seeingAds = false;
    // A highest cleared mode of 2 or 3 stores outcome 2, anything else outcome 3; a save with mode
    // 1 cleared therefore stores 3.
    const int cleared = store.GetInt(save_keys::kClearLevel, save_keys::kClearLevelDefault);
    store.SetInt(save_keys::kAds, cleared == 2 || cleared == 3 ? kAdsRefusedCleared : kAdsRefused);
  });
}
