#include "platform/engine/interpolation.h"

#include <cmath>

#include "platform/engine/engine.h"

namespace mox {

namespace {

constexpr float kJump = 2.5f;  // world units in one step

// The turn from A to B the short way round, in degrees.
float Turn(float a, float b) {
  return std::remainder(b - a, 360.0f);
}

const Interpolation* Nearest(const Entity& e) {
  if (!e.Interpolated()) return nullptr;
  for (const Entity* x = &e; x; x = x->Parent())
    if (const auto* i = x->Component<Interpolation>()) return i;
  return nullptr;
}

}  // namespace

Interpolation::Interpolation(Entity& entity) : entity_(entity) {
  entity_.interpolated_ = true;
  entity_.GetEngine().AddInterpolation(*this);
}

Interpolation::~Interpolation() {
  entity_.interpolated_ = false;
  entity_.GetEngine().RemoveInterpolation(*this);
}

bool Interpolation::Moved() const {
  return entity_.Position() != current_ || entity_.Rotation() != currentRotation_;
}

void Interpolation::BeforeStep() {
  if (!primed_ || Moved()) {
    current_ = entity_.Position();
    currentRotation_ = entity_.Rotation();
    primed_ = true;
  }
  previous_ = current_;
  previousRotation_ = currentRotation_;
}

void Interpolation::AfterStep() {
  current_ = entity_.Position();
  currentRotation_ = entity_.Rotation();
  // Nothing moves this far in one step (Box2D's own limit is 2 units): a jump, drawn where it lands.
  if ((current_ - previous_).Length() > kJump) {
    previous_ = current_;
    previousRotation_ = currentRotation_;
  }
}

Vec2 Interpolation::DrawnPosition() const {
  if (!primed_ || Moved()) return entity_.Position();
  const float t = entity_.GetEngine().GetTime().stepFraction;
  return previous_ + (current_ - previous_) * t;
}

float Interpolation::DrawnRotation() const {
  if (!primed_ || Moved()) return entity_.Rotation();
  const float t = entity_.GetEngine().GetTime().stepFraction;
  return previousRotation_ + Turn(previousRotation_, currentRotation_) * t;
}

Vec2 DrawnPosition(const Entity& entity) {
  const Interpolation* i = Nearest(entity);
  if (!i) return entity.Position();
  if (&i->GetEntity() == &entity) return i->DrawnPosition();
  const Entity& a = i->GetEntity();
  return i->DrawnPosition() + Rotate(entity.Position() - a.Position(), i->DrawnRotation() - a.Rotation());
}

float DrawnRotation(const Entity& entity) {
  const Interpolation* i = Nearest(entity);
  if (!i) return entity.Rotation();
  return entity.Rotation() + (i->DrawnRotation() - i->GetEntity().Rotation());
}

}  // namespace mox
