#include "enemies/explosion_script.h"

#include "core/os.h"
#include "core/save_keys.h"
#include "platform/engine/engine.h"
#include "platform/services/vibrator.h"

void ExplosionScript::Start() {
  if (!OS::And) return;
  auto& engine = GetEngine();
  if (engine.Store().GetString(save_keys::kName, save_keys::kNameDefault) !=
      save_keys::kExplosionVibrationName)
    return;
  if (auto* vibrator = mox::FindVibrator(engine)) vibrator->VibrateDefault();
}

void ExplosionScript::DeleteExplosion() {
  GetEngine().Destroy(GetEntity());
}
