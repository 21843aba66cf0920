#pragma once
// Where the mixer's stream goes. The SDL output plays it on the default audio device, mixed on SDL's audio
// thread, so voices advance in real time. The silent output mixes on the main thread, once per frame, as many
// samples as the frame lasted, and drops them: positions then follow the game's frames exactly, which keeps
// headless runs and tests deterministic.
#include <memory>
#include <vector>

#include "platform/audio/audio_mixer.h"
#include "platform/base/log.h"

namespace mox {

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  // Main thread, once per frame, with the frame's unscaled seconds.
  virtual void AdvanceFrame(double seconds) = 0;
  virtual bool Silent() const = 0;
};

class SilentAudioOutput : public AudioOutput {
 public:
  explicit SilentAudioOutput(AudioMixer& mixer) : mixer_(mixer) {}
  void AdvanceFrame(double seconds) override;
  bool Silent() const override { return true; }

 private:
  AudioMixer& mixer_;
  double owed_ = 0;  // samples not yet mixed: frames rarely last a whole number of samples
  std::vector<float> scratch_;
};

class SdlAudioOutput : public AudioOutput {
 public:
  // Starts SDL's audio subsystem (only that one) and opens the default device; nullptr, with the reason in
  // the log, when that fails. MIXER must outlive the output.
  static std::unique_ptr<SdlAudioOutput> Open(AudioMixer& mixer, Log& log);
  ~SdlAudioOutput() override;
  void AdvanceFrame(double) override {}
  bool Silent() const override { return false; }

 private:
  explicit SdlAudioOutput(unsigned device) : device_(device) {}
  unsigned device_;
};

}  // namespace mox
