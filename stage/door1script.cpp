#include "stage/door1script.h"

#include "core/os.h"
#include "core/save_keys.h"
#include "core/scene_names.h"
#include "platform/input/input.h"
#include "platform/render/sprite_renderer.h"
#include "player/level_end_flags.h"
#include "player/player.h"

namespace {
constexpr float kLoadDelay = 0.2f;
}

void door1script::Start() {
  if (semiboss) Show("UI", 0);
}

void door1script::Update() {
  if (semiboss && LevelEndFlags::AnySemiBossBreak()) Show("move", 1);
}

void door1script::OnTriggerStay(const mox::Contact& contact) {
  if (!contact.CompareTag("Player") || count == 1) return;
  const bool joycon = GetEngine().Store().GetInt(save_keys::kSoftKey, 0) == 2;
  if (!(UpHeld() || autoload || OS::And || joycon)) return;
  if (auto* p = Player ? Player->Get<::Player>() : nullptr) p->DemoMove(0, false, false, true);
  GetEngine().Spawn(fadein, GetEntity().Position(), GetEntity().Rotation());
  StartCoroutine(LoadNext());
  count = 1;
}

mox::Task door1script::LoadNext() {
  co_await mox::WaitSeconds(kLoadDelay);
  async = GetEngine().LoadSceneAsync(moji ? NEXTstring : scenes::Section(NEXT));
}

void door1script::Show(const char* layer, float alpha) {
  GetEntity().SetLayer(GetEngine().Project().LayerNumber(layer));
  if (auto* r = GetEntity().Component<mox::SpriteRenderer>()) r->colour = {1, 1, 1, alpha};
}

bool door1script::UpHeld() const {
  auto* input = GetEngine().System<mox::Input>();
  return input && input->GetAxisRaw("Vertical") == 1;
}
