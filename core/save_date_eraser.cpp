#include "core/save_date_eraser.h"

#include "core/save_keys.h"
#include "core/scene_names.h"
#include "platform/engine/engine.h"

void SaveDateEraser::StringArgFunction() {
  namespace k = save_keys;
  auto& store = GetEngine().Store();
  // High scores go back to their starting records, not to zero: 50000 for easy, for example.
  store.SetInt(k::kEasyHigh, k::kEasyHighDefault);
  store.SetInt(k::kNormalHigh, k::kNormalHighDefault);
  store.SetInt(k::kHardHigh, k::kHardHighDefault);
  store.SetInt(k::kChaosHigh, k::kChaosHighDefault);
  store.SetInt(k::kLevel, 0);
  store.SetInt(k::kClearLevel, 0);
  store.SetFloat(k::kGyro, 1.0f);
  store.SetString(k::kId, k::kIdDefault);
  for (int m = 0; m <= 3; ++m) store.SetInt(k::ModeStar(m), 0);
  // Six endless records, 0 to 5, against four mode counts, 0 to 3.
  for (int n = 0; n <= 5; ++n) store.SetFloat(k::Endless(n), 0.0f);
  store.SetString(k::kName, k::kNameDefault);
  store.SetInt(k::kSoftKey, 0);
  // Saving comes after the last write and before the scene change, so the whole erased state is
  // saved together.
  store.Save();
  GetEngine().GetLog().Info("Delete");
  GetEngine().LoadScene(scenes::kSaveDelete);
}
