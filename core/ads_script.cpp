#include "core/ads_script.h"

#include "platform/engine/build_settings.h"
#include "platform/engine/engine.h"
#include "platform/services/ads_service.h"

void AdsScript::Start() {
  auto* ads = mox::FindAdsService(GetEngine());
  auto* settings = GetEngine().System<mox::BuildSettings>();
  if (ads && settings) ads->Initialize(settings->AdsGameId());
}
