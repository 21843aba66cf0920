#include "core/sound_controller.h"

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"

namespace {
constexpr float kFadeStep = 0.02f;
constexpr float kFadeInterval = 0.1f;
constexpr float kSilence = 1;
}  // namespace

void SoundController::Awake() {
  GetEngine().DontDestroyOnLoad(GetEntity());
}

void SoundController::OnSceneLoaded(const std::string&) {
  StopAllCoroutines();
  StartCoroutine(ChangeMusic());
}

mox::SoundRef SoundController::operator[](const std::string& scene) const {
  for (const auto& item : BGMList)
    if (item.key == scene) return item.clip;
  return {};
}

bool SoundController::Fade(float gain) {
  auto* s = Source();
  if (!s) return false;
  const float volume = s->Volume() + gain;
  if (volume <= 0 || MasterVolume <= volume) return false;
  s->SetVolume(volume);
  return true;
}

mox::Task SoundController::ChangeMusic() {
  while (Fade(-kFadeStep)) co_await mox::WaitSeconds(kFadeInterval);
  co_await mox::WaitSeconds(kSilence);
  if (auto* s = Source()) {
    const mox::SoundRef clip = (*this)[GetEngine().ActiveScene()];
    auto* audio = GetEngine().System<mox::AudioSystem>();
    s->SetClip(audio && !clip.Empty() ? audio->Clip(clip.name) : nullptr);
    if (s->Clip())
      s->Play();
    else
      s->Stop();
  }
  while (Fade(kFadeStep)) co_await mox::WaitSeconds(kFadeInterval);
}

mox::AudioSource* SoundController::Source() const {
  mox::Entity* e = source.Id() ? source.Get() : &GetEntity();
  return e ? e->Component<mox::AudioSource>() : nullptr;
}
