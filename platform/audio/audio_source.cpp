#include "platform/audio/audio_source.h"

#include <algorithm>

namespace mox {

AudioSource::AudioSource(std::shared_ptr<AudioMixer> mixer, float volume, bool loop)
    : mixer_(std::move(mixer)), volume_(std::clamp(volume, 0.0f, 1.0f)), loop_(loop) {
  id_ = mixer_->AddSource(volume_, loop_);
}

AudioSource::~AudioSource() {
  mixer_->RemoveSource(id_);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  mixer_->SetVolume(id_, volume_);
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  mixer_->SetLoop(id_, loop);
}

void AudioSource::Play() {
  if (clip_) mixer_->Play(id_, clip_);
}

void AudioSource::PlayOneShot(const ClipPtr& clip, float volumeScale) {
  mixer_->PlayOneShot(id_, clip, volumeScale);
}

void AudioSource::Stop() {
  mixer_->Stop(id_);
}

bool AudioSource::IsPlaying() const {
  return mixer_->IsPlaying(id_);
}

float AudioSource::Time() const {
  return float(mixer_->Position(id_));
}

void AudioSource::SetTime(float seconds) {
  mixer_->SetPosition(id_, seconds);
}

void AudioSource::SetLoopRegion(float start, float end) {
  mixer_->SetLoopRegion(id_, start, end);
}

}  // namespace mox
