#pragma once
// A rendered sound: mono samples at the mixer's rate. Immutable once made, so the audio thread and the main
// thread share it through ClipPtr without locking.
#include <memory>
#include <string>
#include <vector>

namespace mox {

struct AudioClip {
  static constexpr int kSampleRate = 44100;  // samples per second of every clip and of the mixer

  std::string name;
  std::vector<float> samples;  // -1..1
  bool music = false;          // music (the player's music level applies) or a sound effect
  size_t clipped = 0;          // samples whose voices summed beyond -1..1 and were cut to it

  double Length() const { return double(samples.size()) / kSampleRate; }  // seconds
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace mox
