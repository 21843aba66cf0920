#include "platform/audio/audio_output.h"

#include <SDL2/SDL.h>

#include <cmath>
#include <string>

namespace mox {

void SilentAudioOutput::AdvanceFrame(double seconds) {
  owed_ += seconds * AudioClip::kSampleRate;
  const double whole = std::floor(owed_);
  owed_ -= whole;
  scratch_.resize(size_t(whole));
  if (!scratch_.empty()) mixer_.Mix(scratch_.data(), int(scratch_.size()));
}

namespace {

void FillFromMixer(void* userdata, Uint8* stream, int bytes) {
  static_cast<AudioMixer*>(userdata)->Mix(reinterpret_cast<float*>(stream), bytes / int(sizeof(float)));
}

}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(AudioMixer& mixer, Log& log) {
  // A machine without sound (a server, a remote desktop) is an ordinary place to run: a notice, not an error.
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log.Info(std::string("audio: no sound device (") + SDL_GetError() + "); the game runs silent");
    return nullptr;
  }
  SDL_AudioSpec want{};
  want.freq = AudioClip::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;  // about 23 ms: low enough latency for effects, safe against underruns
  want.callback = FillFromMixer;
  want.userdata = &mixer;
  // No changes allowed: SDL converts our mono float stream to whatever the device wants.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (device == 0) {
    log.Info(std::string("audio: no sound device (") + SDL_GetError() + "); the game runs silent");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  SDL_PauseAudioDevice(device, 0);
  log.Info(std::string("audio: playing through SDL's \"") + SDL_GetCurrentAudioDriver() + "\" driver");
  return std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput(device));
}

SdlAudioOutput::~SdlAudioOutput() {
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace mox
