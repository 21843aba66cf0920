#pragma once
// Mixes the playing clips of every audio source into one mono stream at AudioClip::kSampleRate. Each source
// has one clip voice (Play, Stop, position) and any number of one-shot voices that overlap it and each other.
//
// Threads: every method is safe from any thread. The main thread changes sources; Mix runs on the audio
// device's thread (or on the main thread for the silent output) and holds the lock only while it mixes one
// block.
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace mox {

class AudioMixer {
 public:
  using SourceId = uint32_t;
  // One-shots beyond this many at once drop the oldest one.
  static constexpr int kMaxOneShots = 32;

  SourceId AddSource(float volume, bool loop);
  // Silences the source and forgets it.
  void RemoveSource(SourceId id);
  // Volume 0..1 (clamped) of the clip voice and of the source's one-shots, also of those already playing.
  void SetVolume(SourceId id, float volume);
  // A looping clip voice starts again at its end instead of stopping.
  void SetLoop(SourceId id, bool loop);

  // Starts CLIP on the source's clip voice from the beginning (a clip already playing there restarts).
  void Play(SourceId id, ClipPtr clip);
  // Starts CLIP once more beside whatever the source plays, at VOLUME_SCALE times the source's volume.
  void PlayOneShot(SourceId id, ClipPtr clip, float volumeScale);
  // Stops the clip voice and every one-shot of the source.
  void Stop(SourceId id);
  bool IsPlaying(SourceId id) const;  // the clip voice
  // Seconds into the clip voice's clip; 0 when it is not playing.
  double Position(SourceId id) const;
  // Moves the playing clip voice to SECONDS (clamped to the clip); ignored when it is not playing.
  void SetPosition(SourceId id, double seconds);
  // A clip voice that reaches END seconds goes on from START, to the sample, whatever its clip; an END past
  // the clip's end is never reached (the clip then ends or loops as usual). END <= START removes the region.
  void SetLoopRegion(SourceId id, double start, double end);

  // The player's levels, 0..1 (clamped), 1 at first: every voice is scaled by the master level and by the
  // music level (clips rendered from music) or the effects level (sound effects).
  void SetMasterLevel(float level);
  void SetMusicLevel(float level);
  void SetEffectsLevel(float level);
  float MasterLevel() const;
  float MusicLevel() const;
  float EffectsLevel() const;

  // Voices sounding now: clip voices and one-shots of every source.
  int PlayingVoices() const;
  // Writes the next FRAMES samples into OUT (replacing its contents) and advances every voice by as much.
  void Mix(float* out, int frames);
  // Largest magnitude of the last block mixed (after clipping to -1..1).
  float LastPeak() const;

 private:
  struct OneShot {
    ClipPtr clip;
    size_t position = 0;
    float scale = 1;
    uint64_t order = 0;  // for dropping the oldest
  };
  struct Source {
    float volume = 1;
    bool loop = false;
    bool playing = false;
    ClipPtr clip;
    size_t position = 0;  // samples into clip
    size_t loopStart = 0;
    size_t loopEnd = 0;  // 0: no loop region
    std::vector<OneShot> shots;
  };
  void DropOldestShot();
  float Level(const AudioClip& clip) const { return master_ * (clip.music ? music_ : effects_); }

  mutable std::mutex mutex_;
  std::unordered_map<SourceId, Source> sources_;
  SourceId nextId_ = 1;
  uint64_t nextShot_ = 0;
  int shotCount_ = 0;
  float peak_ = 0;
  float master_ = 1;
  float music_ = 1;
  float effects_ = 1;
};

}  // namespace mox
