#pragma once
// An audio source on an entity (data key "audio": {"clip": NAME, "volume": 0..1, "loop": bool,
// "playOnAwake": bool}). It plays its clip (Play, Stop, position in seconds) and any number of overlapping
// one-shots (PlayOneShot). A source starts its clip when its entity is created active or becomes active,
// if playOnAwake is set, and falls silent when its entity is deactivated or removed.
// Main thread; the mixer behind it plays on the audio thread.
#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/engine/component.h"

namespace mox {

class AudioSource : public Component {
 public:
  AudioSource(std::shared_ptr<AudioMixer> mixer, float volume, bool loop);
  ~AudioSource() override;
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;

  const ClipPtr& Clip() const { return clip_; }
  // Takes effect at the next Play; the clip playing now plays on.
  void SetClip(ClipPtr clip) { clip_ = std::move(clip); }
  // 0..1 (clamped); applies at once to the clip and to the one-shots already playing.
  float Volume() const { return volume_; }
  void SetVolume(float volume);
  bool Loop() const { return loop_; }
  void SetLoop(bool loop);
  bool playOnAwake = false;

  // Plays the clip from its beginning; a clip already playing restarts. No clip: nothing.
  void Play();
  // Plays CLIP once beside everything the source plays, at VOLUME_SCALE times its volume. No clip: nothing.
  void PlayOneShot(const ClipPtr& clip, float volumeScale = 1);
  // Stops the clip and every one-shot.
  void Stop();
  bool IsPlaying() const;
  // Seconds into the playing clip; 0 when stopped.
  float Time() const;
  // Moves the playing clip to SECONDS (clamped to the clip); ignored when stopped.
  void SetTime(float seconds);
  // Reaching END seconds of the clip goes on from START, to the sample (a seamless loop with an intro); an
  // END past the clip's end is never reached. END <= START removes it. Kept across Play and clip changes.
  void SetLoopRegion(float start, float end);

 private:
  std::shared_ptr<AudioMixer> mixer_;
  AudioMixer::SourceId id_;
  ClipPtr clip_;
  float volume_;
  bool loop_;
};

}  // namespace mox
