#include "core/volume_slider.h"

#include <algorithm>
#include <optional>

#include "core/save_keys.h"
#include "core/sound_levels.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui_slider.h"

namespace {

// The default of a level key; nullopt for a key that holds no level.
std::optional<float> DefaultOf(const std::string& key) {
  if (key == save_keys::kVolumeMaster) return save_keys::kVolumeMasterDefault;
  if (key == save_keys::kVolumeMusic) return save_keys::kVolumeMusicDefault;
  if (key == save_keys::kVolumeEffects) return save_keys::kVolumeEffectsDefault;
  return std::nullopt;
}

}  // namespace

void VolumeSlider::Awake() {
  const auto byDefault = DefaultOf(key);
  if (!byDefault) {
    GetEngine().GetLog().Error("VolumeSlider on " + GetEntity().Name() + ": \"" + key +
                               "\" is no sound level");
    return;
  }
  if (auto* slider = GetEntity().Component<mox::UiSlider>())
    slider->SetValueWithoutNotify(GetEngine().Store().GetFloat(key, *byDefault));
}

void VolumeSlider::SetLevel(float level) {
  if (!DefaultOf(key)) return;
  GetEngine().Store().SetFloat(key, std::clamp(level, 0.0f, 1.0f));
  ApplySoundLevels(GetEngine());
}
