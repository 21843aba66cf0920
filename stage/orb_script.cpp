#include "stage/orb_script.h"

#include "core/os.h"
#include "core/scene_names.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/render/sprite_renderer.h"
#include "player/player.h"

namespace {
constexpr int kFullRefill = 1000;
constexpr float kCutInDelay = 1.5f;
constexpr float kActCompleteDelay = 5.5f;
constexpr float kLeaveDelay = 2.5f;
constexpr float kNextActDelay = 0.5f;
constexpr float kActChangeWindow = 0.1f;
}  // namespace

void OrbScript::ResetShared() {
  touched = false;
  actcomp = false;
}

void OrbScript::Start() {
  touched = false;
  actcomp = false;
  Got = false;
}

void OrbScript::OnTriggerEnter(const mox::Contact& contact) {
  if (!contact.CompareTag("Player") && !contact.CompareTag("PlayerDamage")) return;
  if (touched || actcomp || Got) return;
  if (!Edit)
    if (mox::Entity* life = lifeScript.Get()) life->SendMessage("LifeUp", kFullRefill);
  touched = true;
  auto* source = GetEntity().Component<mox::AudioSource>();
  auto* audio = GetEngine().System<mox::AudioSystem>();
  if (source && audio && !getOrb.Empty()) source->PlayOneShot(audio->Clip(getOrb.name));
  Toumei();
  Invoke("CallCutIn", kCutInDelay);
  Invoke("ActComplated", kActCompleteDelay);
}

void OrbScript::Toumei() {
  if (auto* r = GetEntity().Component<mox::SpriteRenderer>()) r->colour = {1, 1, 1, 0};
}

void OrbScript::CallCutIn() {
  GetEngine().Spawn(StageComplated, GetEntity().Position(), GetEntity().Rotation());
}

void OrbScript::ActComplated() {
  if (LEVELCLEAR) {
    Invoke("Next", kLeaveDelay);
  } else if (sonicActChange) {
    Invoke("CallNextCutIn", kNextActDelay);
  } else {
    actcomp = true;
    Got = true;
    touched = false;
  }
}

void OrbScript::CallNextCutIn() {
  actcomp = true;
  Got = true;
  touched = false;
  if (auto* p = player ? player->Get<Player>() : nullptr) {
    p->Scroll(ScrollYOKO, ScrollTATE);
    p->Low(YOKOlow, TATElow);
  }
  GetEngine().Spawn(NextCutin, GetEntity().Position(), GetEntity().Rotation());
  Invoke("switchoff", kActChangeWindow);
}

void OrbScript::switchoff() {
  actcomp = false;
}

void OrbScript::Next() {
  touched = false;
  GetEngine().LoadScene(OS::Bet && NEXTscene != scenes::kLevel2 ? scenes::kBetaNext : NEXTscene);
}
