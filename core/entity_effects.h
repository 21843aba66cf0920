#pragma once
// The small effects that stage objects and enemies show on their own entity: a sound played over whatever
// the entity's audio source plays, an animation flag or trigger, the sprite's colour. An entity without the
// part (no audio source, animator or sprite), or an empty sound, shows nothing.
#include <string>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/base/colour.h"
#include "platform/engine/engine.h"
#include "platform/engine/entity.h"
#include "platform/engine/entity_ref.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"

inline void PlayOneShot(mox::Entity& entity, const mox::SoundRef& sound) {
  if (sound.Empty()) return;
  auto* source = entity.Component<mox::AudioSource>();
  auto* audio = entity.GetEngine().System<mox::AudioSystem>();
  if (source && audio) source->PlayOneShot(audio->Clip(sound.name));
}

inline void SetAnimatorBool(mox::Entity& entity, const std::string& name, bool value) {
  if (auto* animator = entity.Component<mox::Animator>()) animator->SetBool(name, value);
}

inline void SetAnimatorTrigger(mox::Entity& entity, const std::string& name) {
  if (auto* animator = entity.Component<mox::Animator>()) animator->SetTrigger(name);
}

inline void SetSpriteColour(mox::Entity& entity, mox::Colour colour) {
  if (auto* sprite = entity.Component<mox::SpriteRenderer>()) sprite->colour = colour;
}

// Moves ENTITY onto the project's layer NAME (a name the project does not have leaves it where it is).
inline void SetLayerByName(mox::Entity& entity, const char* name) {
  const int layer = entity.GetEngine().Project().LayerNumber(name);
  if (layer >= 0) entity.SetLayer(layer);
}
