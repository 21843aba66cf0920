#pragma once
// Advances every animator of an active entity once a frame, after Update, delayed calls and timed
// sequences (LateFrame), with the scaled frame time. Owns the "animator" data key. Main thread.
#include <map>

#include "platform/engine/engine_system.h"
#include "platform/engine/scene_data.h"

namespace mox {

class Animator;
class AnimationLibrary;
class Engine;

class AnimatorSystem : public EngineSystem {
 public:
  AnimatorSystem(Engine& engine, const AnimationLibrary& library);

  void LateFrame() override;
  ComponentLoader Loader();

  // Animators register themselves for their lifetime.
  void Add(Animator& animator);
  void Remove(Animator& animator);

 private:
  Engine& engine_;
  const AnimationLibrary& library_;
  std::map<uint64_t, Animator*> animators_;  // by id, in creation order
  uint64_t nextId_ = 1;
};

}  // namespace mox
