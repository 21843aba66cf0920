#pragma once
// An animation controller of data/animations/NAME.json (format in docs/animation.md): parameters (bool flags
// with a default, and triggers), states (sprite frames, frames per second, loop, events that call a behaviour
// method at a frame) and transitions between them on conditions of the parameters or at the end of a state.
// Parsed at start-up; immutable afterwards, so any thread may read it.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/data_error.h"
#include "platform/engine/behaviour_registry.h"
#include "platform/render/sprite.h"

namespace mox {

class SpriteLibrary;

struct AnimationEvent {
  int frame = 0;
  std::string method;
  MethodArg arg;  // std::monostate when the data gives none
};

struct AnimationState {
  std::string name;
  std::vector<Sprite> frames;  // empty: the state leaves the picture as it is
  float fps = 12;
  bool loop = true;
  std::vector<AnimationEvent> events;
};

struct AnimationParameter {
  std::string name;
  bool trigger = false;
  bool initial = false;
};

struct AnimationCondition {
  int parameter = 0;
  bool value = true;
};

struct AnimationTransition {
  int from = -1;  // -1: from any other state
  int to = 0;
  std::vector<AnimationCondition> when;
  bool atEnd = false;  // only once the state has played to its end (a whole cycle when it loops)
};

class AnimationController {
 public:
  static std::optional<AnimationController> Parse(const std::string& name, const nlohmann::json& j,
                                                  const SpriteLibrary& sprites, const std::string& file,
                                                  DataErrors& errors);

  const std::string& Name() const { return name_; }
  const std::vector<AnimationParameter>& Parameters() const { return parameters_; }
  const std::vector<AnimationState>& States() const { return states_; }
  const std::vector<AnimationTransition>& Transitions() const { return transitions_; }
  int InitialState() const { return initial_; }
  int FindState(const std::string& name) const;      // -1 when missing
  int FindParameter(const std::string& name) const;  // -1 when missing

 private:
  std::string name_;
  std::vector<AnimationParameter> parameters_;
  std::vector<AnimationState> states_;
  std::vector<AnimationTransition> transitions_;
  int initial_ = 0;
};

}  // namespace mox
