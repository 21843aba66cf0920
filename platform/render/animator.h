#pragma once
// Plays an animation controller on its entity: the current state's frame goes to the entity's sprite
// renderer (or, without one, its interface image). Flags and triggers set from code drive the transitions
// in the same frame; a trigger stays set until a transition uses it. Time runs with the scaled frame time
// times `speed` (0 holds the animation). Events of a frame call the method of that name on every behaviour
// of the entity that has one, when the frame is reached. The animation system advances every animator after
// Update, delayed calls and timed sequences. Data key "animator". Main thread.
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/render/animation_controller.h"

namespace mox {

class AnimatorSystem;
class Entity;

class Animator : public Component {
 public:
  Animator(AnimatorSystem& system, Entity& entity, const AnimationController& controller);
  ~Animator() override;
  Animator(const Animator&) = delete;
  Animator& operator=(const Animator&) = delete;

  Entity& GetEntity() const { return entity_; }
  const AnimationController& Controller() const { return controller_; }

  float speed = 1;

  // A name the controller does not have is logged once and has no effect.
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);

  const std::string& CurrentState() const;
  // Seconds (of animation time) since the current state began.
  float StateTime() const { return time_; }
  // Starts STATE from its first frame at the next advance.
  void Play(const std::string& state);

  // For the animation system.
  void Advance(float seconds);
  uint64_t Id() const { return id_; }

 private:
  friend class AnimatorSystem;
  int Parameter(const std::string& name) const;
  void Enter(int state);
  void FireEvents(int frame);
  bool Finished() const;
  void ShowFrame();

  AnimatorSystem& system_;
  Entity& entity_;
  const AnimationController& controller_;
  std::vector<bool> values_;
  int state_ = 0;
  float time_ = 0;
  long step_ = -1;  // frames shown since the state began, counting loops
  bool started_ = false;
  int pending_ = -1;
  uint64_t id_ = 0;
  mutable std::vector<std::string> reported_;
};

}  // namespace mox
