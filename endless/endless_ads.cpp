#include "endless/endless_ads.h"

#include "platform/engine/build_settings.h"
#include "platform/engine/engine.h"
#include "platform/services/ads_service.h"
#include "player/player.h"

void EndlessAds::Start() {
  auto* service = mox::FindAdsService(GetEngine());
  auto* settings = GetEngine().System<mox::BuildSettings>();
  if (service && settings) service->Initialize(settings->AdsGameId());
}

void EndlessAds::SeeAds() {
  if (!ads) {
    Revive();
    return;
  }
  auto* service = mox::FindAdsService(GetEngine());
  if (!service || !service->IsReady(kPlacement)) return;
  const mox::EntityRef self = GetEntity().Ref();
  service->Show(kPlacement, [self](mox::AdResult result) {
    mox::Entity* entity = self.Get();
    if (!entity || result != mox::AdResult::Finished) return;
    if (auto* control = entity->Get<EndlessAds>()) control->Revive();
    entity->GetEngine().Destroy(*entity);
  });
}

void EndlessAds::Debug() {
  Revive();
}

void EndlessAds::Revive() {
  if (mox::Entity* character = player.Get())
    if (auto* p = character->Get<Player>()) p->Resurrection();
}
