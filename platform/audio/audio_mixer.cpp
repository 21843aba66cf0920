#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace mox {

AudioMixer::SourceId AudioMixer::AddSource(float volume, bool loop) {
  std::lock_guard lock(mutex_);
  const SourceId id = nextId_++;
  Source& s = sources_[id];
  s.volume = std::clamp(volume, 0.0f, 1.0f);
  s.loop = loop;
  return id;
}

void AudioMixer::RemoveSource(SourceId id) {
  std::lock_guard lock(mutex_);
  auto it = sources_.find(id);
  if (it == sources_.end()) return;
  shotCount_ -= int(it->second.shots.size());
  sources_.erase(it);
}

void AudioMixer::SetVolume(SourceId id, float volume) {
  std::lock_guard lock(mutex_);
  if (auto it = sources_.find(id); it != sources_.end()) it->second.volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioMixer::SetLoop(SourceId id, bool loop) {
  std::lock_guard lock(mutex_);
  if (auto it = sources_.find(id); it != sources_.end()) it->second.loop = loop;
}

void AudioMixer::Play(SourceId id, ClipPtr clip) {
  std::lock_guard lock(mutex_);
  auto it = sources_.find(id);
  if (it == sources_.end()) return;
  Source& s = it->second;
  s.playing = clip && !clip->samples.empty();
  s.clip = std::move(clip);
  s.position = 0;
}

void AudioMixer::DropOldestShot() {
  Source* oldestSource = nullptr;
  size_t oldestIndex = 0;
  uint64_t oldest = UINT64_MAX;
  for (auto& [id, s] : sources_)
    for (size_t i = 0; i < s.shots.size(); ++i)
      if (s.shots[i].order < oldest) {
        oldest = s.shots[i].order;
        oldestSource = &s;
        oldestIndex = i;
      }
  if (!oldestSource) return;
  oldestSource->shots.erase(oldestSource->shots.begin() + long(oldestIndex));
  --shotCount_;
}

void AudioMixer::PlayOneShot(SourceId id, ClipPtr clip, float volumeScale) {
  if (!clip || clip->samples.empty()) return;
  std::lock_guard lock(mutex_);
  auto it = sources_.find(id);
  if (it == sources_.end()) return;
  if (shotCount_ >= kMaxOneShots) DropOldestShot();
  it->second.shots.push_back({std::move(clip), 0, std::max(0.0f, volumeScale), nextShot_++});
  ++shotCount_;
}

void AudioMixer::Stop(SourceId id) {
  std::lock_guard lock(mutex_);
  auto it = sources_.find(id);
  if (it == sources_.end()) return;
  it->second.playing = false;
  it->second.position = 0;
  shotCount_ -= int(it->second.shots.size());
  it->second.shots.clear();
}

bool AudioMixer::IsPlaying(SourceId id) const {
  std::lock_guard lock(mutex_);
  auto it = sources_.find(id);
  return it != sources_.end() && it->second.playing;
}

double AudioMixer::Position(SourceId id) const {
  std::lock_guard lock(mutex_);
  auto it = sources_.find(id);
  if (it == sources_.end() || !it->second.playing) return 0;
  return double(it->second.position) / AudioClip::kSampleRate;
}

void AudioMixer::SetPosition(SourceId id, double seconds) {
  std::lock_guard lock(mutex_);
  auto it = sources_.find(id);
  if (it == sources_.end() || !it->second.playing) return;
  Source& s = it->second;
  const double sample = std::round(std::max(0.0, seconds) * AudioClip::kSampleRate);
  s.position = std::min(size_t(sample), s.clip->samples.size() - 1);
}

void AudioMixer::SetLoopRegion(SourceId id, double start, double end) {
  std::lock_guard lock(mutex_);
  auto it = sources_.find(id);
  if (it == sources_.end()) return;
  const size_t from = size_t(std::llround(std::max(0.0, start) * AudioClip::kSampleRate));
  const size_t to = size_t(std::llround(std::max(0.0, end) * AudioClip::kSampleRate));
  it->second.loopStart = to > from ? from : 0;
  it->second.loopEnd = to > from ? to : 0;
}

void AudioMixer::SetMasterLevel(float level) {
  std::lock_guard lock(mutex_);
  master_ = std::clamp(level, 0.0f, 1.0f);
}
void AudioMixer::SetMusicLevel(float level) {
  std::lock_guard lock(mutex_);
  music_ = std::clamp(level, 0.0f, 1.0f);
}
void AudioMixer::SetEffectsLevel(float level) {
  std::lock_guard lock(mutex_);
  effects_ = std::clamp(level, 0.0f, 1.0f);
}
float AudioMixer::MasterLevel() const {
  std::lock_guard lock(mutex_);
  return master_;
}
float AudioMixer::MusicLevel() const {
  std::lock_guard lock(mutex_);
  return music_;
}
float AudioMixer::EffectsLevel() const {
  std::lock_guard lock(mutex_);
  return effects_;
}

int AudioMixer::PlayingVoices() const {
  std::lock_guard lock(mutex_);
  int n = shotCount_;
  for (auto& [id, s] : sources_) n += s.playing ? 1 : 0;
  return n;
}

void AudioMixer::Mix(float* out, int frames) {
  std::fill(out, out + frames, 0.0f);
  std::lock_guard lock(mutex_);
  for (auto& [id, s] : sources_) {
    if (s.playing) {
      const std::vector<float>& data = s.clip->samples;
      const float gain = s.volume * Level(*s.clip);
      const bool region = s.loopEnd > 0 && s.loopEnd <= data.size() && s.loopStart < s.loopEnd;
      const size_t end = region ? s.loopEnd : data.size();
      int i = 0;
      while (i < frames) {
        if (region && s.position >= end) s.position = s.loopStart;
        if (s.position >= data.size()) {
          if (!s.loop) {
            s.playing = false;
            s.position = 0;
            break;
          }
          s.position = 0;
        }
        const int n = int(std::min<size_t>(size_t(frames - i), end - s.position));
        for (int k = 0; k < n; ++k) out[i + k] += data[s.position + size_t(k)] * gain;
        i += n;
        s.position += size_t(n);
      }
      // A region's end reached exactly with the block reads as its start.
      if (s.playing && region && s.position >= end) s.position = s.loopStart;
      // A clip that ends exactly with the block has stopped, not waiting at its end.
      if (s.playing && !s.loop && s.position >= data.size()) {
        s.playing = false;
        s.position = 0;
      }
    }
    for (OneShot& shot : s.shots) {
      const std::vector<float>& data = shot.clip->samples;
      const int n = int(std::min<size_t>(size_t(frames), data.size() - shot.position));
      const float gain = s.volume * shot.scale * Level(*shot.clip);
      for (int k = 0; k < n; ++k) out[k] += data[shot.position + size_t(k)] * gain;
      shot.position += size_t(n);
    }
    const size_t before = s.shots.size();
    std::erase_if(s.shots, [](const OneShot& shot) { return shot.position >= shot.clip->samples.size(); });
    shotCount_ -= int(before - s.shots.size());
  }
  float peak = 0;
  for (int k = 0; k < frames; ++k) {
    out[k] = std::clamp(out[k], -1.0f, 1.0f);
    peak = std::max(peak, std::abs(out[k]));
  }
  peak_ = peak;
}

float AudioMixer::LastPeak() const {
  std::lock_guard lock(mutex_);
  return peak_;
}

}  // namespace mox
