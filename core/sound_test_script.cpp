#include "core/sound_test_script.h"

#include <cmath>
#include <cstdio>

#include "core/sound_test_row.h"
#include "core/text_display.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui_rect.h"

namespace {

std::string Clock(double seconds) {
  const int whole = int(std::floor(seconds));
  char text[16];
  std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
  return text;
}

std::string EffectLength(double seconds) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2f s", seconds);
  return text;
}

}  // namespace

void SoundTestScript::Start() {
  auto* audio = GetEngine().System<mox::AudioSystem>();
  if (!audio) return;
  const auto& sounds = audio->Sounds();
  std::vector<std::string> music, effects;
  for (const auto& name : sounds.Names()) {
    (sounds.IsMusic(name) ? music : effects).push_back(name);
    sounds.Prefetch(name);
  }
  if (musicList) Fill(*musicList.Get(), music);
  if (effectList) Fill(*effectList.Get(), effects);
}

void SoundTestScript::Fill(mox::Entity& list, const std::vector<std::string>& names) {
  auto& engine = GetEngine();
  const auto& sounds = engine.System<mox::AudioSystem>()->Sounds();
  const int perColumn = std::max(1, int(rowsPerColumn));
  for (size_t i = 0; i < names.size(); ++i) {
    mox::Entity* r = engine.Spawn(row, list.Position());
    if (!r) return;
    r->SetName(names[i]);
    r->SetParent(&list, false);
    if (auto* rect = r->Component<mox::UiRect>()) {
      const mox::Vec2 size = rect->Size();
      rect->anchorMin = rect->anchorMax = {0, 1};
      rect->pivot = {0, 1};
      rect->position = {float(int(i) / perColumn) * (size.x + spacing),
                        -float(int(i) % perColumn) * (size.y + spacing)};
    }
    if (auto* item = r->Get<SoundTestRow>()) {
      item->clip = names[i];
      item->screen = GetEntity().Ref();
    }
    // A track's length comes from its definition: the clip may still be rendering on its worker.
    const double length = sounds.Length(names[i]);
    ShowText(*r, sounds.IsMusic(names[i]) ? names[i] + " " + Clock(length) : names[i]);
  }
}

void SoundTestScript::Update() {
  if (!nowPlaying) return;
  auto* source = player ? player->Component<mox::AudioSource>() : nullptr;
  std::string text = "Choose a track or an effect";
  if (source && source->IsPlaying() && source->Clip()) {
    const auto& clip = *source->Clip();
    text = "Playing " + clip.name + "  " + Clock(source->Time()) + " / " + Clock(clip.Length());
  } else if (!effect_.empty()) {
    text = "Effect: " + effect_;
  }
  ShowText(*nowPlaying.Get(), text);
}

void SoundTestScript::Play(std::string name) {
  auto* audio = GetEngine().System<mox::AudioSystem>();
  auto clip = audio ? audio->Clip(name) : nullptr;
  if (!clip) return;
  auto* source = clip->music ? (player ? player->Component<mox::AudioSource>() : nullptr)
                             : (effects ? effects->Component<mox::AudioSource>() : nullptr);
  if (!source) return;
  if (clip->music) {
    source->SetLoop(loop);
    source->SetClip(clip);
    source->Play();
    effect_.clear();
  } else {
    source->PlayOneShot(clip);
    effect_ = name + "  " + EffectLength(clip->Length());
  }
}

void SoundTestScript::Stop() {
  for (const mox::EntityRef* e : {&player, &effects})
    if (auto* source = *e ? (*e)->Component<mox::AudioSource>() : nullptr) source->Stop();
  effect_.clear();
}

void SoundTestScript::SetLoop(bool on) {
  loop = on;
  if (auto* source = player ? player->Component<mox::AudioSource>() : nullptr) source->SetLoop(on);
}
