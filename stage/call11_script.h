#pragma once
// A start card: two seconds after it starts it loads "L" + `Next`. With `DontDestroyEnabled` it also keeps
// its entity across the load and plays `BGM` once on its own audio source, so the card's sound runs on into
// the section it opens; once the sound is over the card removes itself, so that cards do not pile up over
// a long session. Put it on a top-level entity of its own: the whole top-level entity is kept.
#include <cstdint>

#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class Call11Script : public mox::Behaviour {
 public:
  bool DontDestroyEnabled = false;
  int32_t Next = 11;
  mox::SoundRef BGM;

  void Start() override;

 private:
  mox::Task Card();
};
