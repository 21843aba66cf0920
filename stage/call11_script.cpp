#include "stage/call11_script.h"

#include "core/scene_names.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"

namespace {
constexpr float kCardSeconds = 2;
}

void Call11Script::Start() {
  StartCoroutine(Card());
}

mox::Task Call11Script::Card() {
  co_await mox::WaitSeconds(kCardSeconds);
  auto& engine = GetEngine();
  double soundSeconds = 0;
  if (DontDestroyEnabled) {
    engine.DontDestroyOnLoad(GetEntity());
    auto* source = GetEntity().Component<mox::AudioSource>();
    auto* audio = engine.System<mox::AudioSystem>();
    if (source && audio && !BGM.Empty())
      if (auto clip = audio->Clip(BGM.name)) {
        source->PlayOneShot(clip);
        soundSeconds = clip->Length();
      }
  }
  engine.LoadScene(scenes::Section(Next));
  if (!DontDestroyEnabled) co_return;
  co_await mox::WaitSeconds(float(soundSeconds));
  engine.Destroy(GetEntity());
}
