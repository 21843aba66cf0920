/*
 * Looks up the ads service and the build settings and hands the game identifier over; with either
 * absent it does nothing.
 */
#include "core/ads_script.h"

#include "platform/ads_service.h"
#include "platform/build_settings.h"
#include "platform/engine.h"

void AdsScript::Start() {
  auto* ads = mox::FindAdsService(GetEngine());
  auto* settings = GetEngine().System<mox::BuildSettings>();
  if (ads && settings) ads->Initialize(settings->AdsGameId());
}
