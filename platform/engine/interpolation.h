#pragma once
// Drawn poses of entities that move in physics steps. Steps run at the fixed step (50 a second) and frames
// at the display's rate, so a frame falls between two steps: an entity with an Interpolation is drawn at
// its pose interpolated between the last two steps, by how far game time has run past the last one
// (Time::stepFraction), one step behind. Game logic keeps reading the stepped pose from the transform; an
// entity put somewhere by code outside the steps, or moved further within one step than anything can move
// (2.5 units: a leap, a teleport), is drawn where it was put. Moving bodies and cameras get
// one by default; entity data takes "interpolate": true for anything else moved in FixedUpdate. Registered
// with the engine for its lifetime. Main thread.
#include "platform/base/vec2.h"
#include "platform/engine/component.h"

namespace mox {

class Entity;

class Interpolation : public Component {
 public:
  explicit Interpolation(Entity& entity);
  ~Interpolation() override;
  Interpolation(const Interpolation&) = delete;
  Interpolation& operator=(const Interpolation&) = delete;

  Entity& GetEntity() const { return entity_; }
  // The world pose to draw the entity at this frame.
  Vec2 DrawnPosition() const;
  float DrawnRotation() const;

 private:
  friend class Engine;
  // Around every physics step: before FixedUpdate, and after the systems' step.
  void BeforeStep();
  void AfterStep();
  bool Moved() const;  // by code since the last step

  Entity& entity_;
  Vec2 previous_, current_;
  float previousRotation_ = 0, currentRotation_ = 0;
  bool primed_ = false;
};

// Where ENTITY is drawn: its world position (rotation) carried along by its own Interpolation, else by
// that of its nearest ancestor that has one, else its world position (rotation).
Vec2 DrawnPosition(const Entity& entity);
float DrawnRotation(const Entity& entity);

}  // namespace mox
