#include "platform/render/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/method_call.h"
#include "platform/render/animator_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/ui_image.h"

namespace mox {

namespace {
// Transitions followed within one advance, so that a ring of always-true conditions cannot hang a frame.
constexpr int kMaxTransitionsPerFrame = 8;
// Events fired for one state in one advance: a huge frame time must not replay a loop thousands of times.
constexpr long kMaxStepsPerFrame = 256;
}  // namespace

Animator::Animator(AnimatorSystem& system, Entity& entity, const AnimationController& controller)
    : system_(system), entity_(entity), controller_(controller), state_(controller.InitialState()) {
  for (auto& p : controller_.Parameters()) values_.push_back(!p.trigger && p.initial);
  system_.Add(*this);
}

Animator::~Animator() {
  system_.Remove(*this);
}

int Animator::Parameter(const std::string& name) const {
  const int p = controller_.FindParameter(name);
  if (p < 0 && std::find(reported_.begin(), reported_.end(), name) == reported_.end()) {
    reported_.push_back(name);
    entity_.GetEngine().GetLog().Error("\"" + entity_.Name() + "\": animation controller \"" +
                                       controller_.Name() + "\" has no parameter \"" + name + "\"");
  }
  return p;
}

void Animator::SetBool(const std::string& name, bool value) {
  const int p = Parameter(name);
  if (p >= 0 && !controller_.Parameters()[size_t(p)].trigger) values_[size_t(p)] = value;
}

bool Animator::GetBool(const std::string& name) const {
  const int p = Parameter(name);
  return p >= 0 && values_[size_t(p)];
}

void Animator::SetTrigger(const std::string& name) {
  const int p = Parameter(name);
  if (p >= 0 && controller_.Parameters()[size_t(p)].trigger) values_[size_t(p)] = true;
}

void Animator::ResetTrigger(const std::string& name) {
  const int p = Parameter(name);
  if (p >= 0 && controller_.Parameters()[size_t(p)].trigger) values_[size_t(p)] = false;
}

const std::string& Animator::CurrentState() const {
  return controller_.States()[size_t(state_)].name;
}

void Animator::Play(const std::string& state) {
  const int s = controller_.FindState(state);
  if (s < 0) {
    entity_.GetEngine().GetLog().Error("\"" + entity_.Name() + "\": no animation state \"" + state + "\"");
    return;
  }
  pending_ = s;
}

void Animator::FireEvents(int frame) {
  for (const AnimationEvent& e : controller_.States()[size_t(state_)].events) {
    if (e.frame != frame) continue;
    if (CallMethodByName(entity_, "", e.method, e.arg, "\"" + entity_.Name() + "\" animation event") == 0)
      entity_.GetEngine().GetLog().Error(
          "\"" + entity_.Name() + "\": no behaviour has the animation event's method \"" + e.method + "\"");
  }
}

void Animator::Enter(int state) {
  state_ = state;
  time_ = 0;
  step_ = 0;
  FireEvents(0);
}

bool Animator::Finished() const {
  const AnimationState& s = controller_.States()[size_t(state_)];
  const size_t n = std::max<size_t>(1, s.frames.size());
  return time_ * s.fps >= float(n) - 1e-4f;
}

void Animator::ShowFrame() {
  const AnimationState& s = controller_.States()[size_t(state_)];
  if (s.frames.empty()) return;
  const long n = long(s.frames.size());
  const long i = s.loop ? step_ % n : std::min(step_, n - 1);
  const Sprite& sprite = s.frames[size_t(i)];
  if (auto* r = entity_.Component<SpriteRenderer>())
    r->SetSprite(sprite);
  else if (auto* image = entity_.Component<UiImage>())
    image->sprite = sprite;
}

void Animator::Advance(float seconds) {
  const EntityRef self = entity_.Ref();
  if (!started_) {
    started_ = true;
    Enter(state_);
  }
  if (pending_ >= 0) {
    const int s = pending_;
    pending_ = -1;
    Enter(s);
  }
  if (!self || entity_.IsDestroyed()) return;
  time_ += seconds * std::max(0.0f, speed);
  {
    const AnimationState& s = controller_.States()[size_t(state_)];
    const long n = long(std::max<size_t>(1, s.frames.size()));
    long target = long(std::floor(time_ * s.fps + 1e-4f));
    if (!s.loop) target = std::min(target, n - 1);
    for (long k = 0; step_ < target && k < kMaxStepsPerFrame; ++k) {
      ++step_;
      FireEvents(int(step_ % n));
    }
    step_ = std::max(step_, target);
  }
  for (int hops = 0; hops < kMaxTransitionsPerFrame && self && !entity_.IsDestroyed(); ++hops) {
    const AnimationTransition* taken = nullptr;
    for (const AnimationTransition& t : controller_.Transitions()) {
      if (t.from != state_ && !(t.from < 0 && t.to != state_)) continue;
      if (t.atEnd && !Finished()) continue;
      bool ok = true;
      for (const AnimationCondition& c : t.when) ok = ok && values_[size_t(c.parameter)] == c.value;
      if (ok) {
        taken = &t;
        break;
      }
    }
    if (!taken) break;
    for (const AnimationCondition& c : taken->when)
      if (controller_.Parameters()[size_t(c.parameter)].trigger) values_[size_t(c.parameter)] = false;
    Enter(taken->to);
  }
  if (self) ShowFrame();
}

}  // namespace mox
