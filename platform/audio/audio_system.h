#pragma once
// The engine's sound: the library of clips from data/sounds/, the mixer, its output, and the "audio" data key
// that puts an AudioSource on an entity. Windowed runs play through SDL's audio device, opened at the first
// frame (only SDL's audio subsystem is started here); headless runs, and windowed runs without a usable
// device, use the silent output, which advances every source with the game's frames. Main thread.
#include <memory>
#include <string>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/sound_library.h"
#include "platform/engine/engine_system.h"
#include "platform/engine/scene_data.h"

namespace mox {

class Engine;

class AudioSystem : public EngineSystem {
 public:
  AudioSystem(Engine& engine, bool silent);
  ~AudioSystem() override;

  // The rendered clip named NAME (rendered now if no scene has needed it yet); nullptr when there is none,
  // which plays nothing.
  ClipPtr Clip(const std::string& name) const { return sounds_.Clip(name); }
  const SoundLibrary& Sounds() const { return sounds_; }
  AudioMixer& Mixer() { return *mixer_; }
  // Whether sound goes nowhere. The device is opened at the first frame; before it, a windowed run says
  // false.
  bool Silent() const { return output_ && output_->Silent(); }

  ComponentLoader Loader();

  void BeginFrame() override;
  void OnActiveChanged(Entity& entity) override;

 private:
  Engine& engine_;
  SoundLibrary sounds_;
  std::shared_ptr<AudioMixer> mixer_;
  std::unique_ptr<AudioOutput> output_;
};

// Adds the audio system, its data loader and the AudioCycle behaviour.
void InstallAudio(Engine& engine, const SystemOptions& options);

}  // namespace mox
