#pragma once
// A 2D rigid body on an entity (data key "body"), simulated by the PhysicsSystem. Units: world units,
// seconds, degrees; mass in the same arbitrary unit as forces (velocity gains force × step ÷ mass).
// Every call may be made at any moment on the main thread, also before the body first enters the world
// (the values are kept and applied then) and while its entity is inactive.
#include "platform/base/vec2.h"
#include "platform/engine/component.h"

class b2Body;
struct b2BodyDef;

namespace mox {

enum class BodyType { Dynamic, Kinematic, Static };
// Force: applied during the next physics step only (velocity gains force × step ÷ mass).
// Impulse: changes the velocity at once by impulse ÷ mass.
enum class ForceMode { Force, Impulse };

class RigidBody : public Component {
 public:
  struct Settings {
    BodyType type = BodyType::Dynamic;
    float mass = 1;
    float drag = 0;  // linear damping: velocity × 1 / (1 + step × drag) every step
    float angularDrag = 0.05f;
    float gravityScale = 1;  // multiplies the project's gravity; negative pulls the other way
    bool fixedRotation = false;
    bool continuous = false;  // with the project's "continuous" on, also swept against moving bodies
    // A kinematic or static body that also reports its contacts and trigger overlaps with static and
    // kinematic bodies (which never push each other): zones that move by code, looping scenery.
    bool kinematicContacts = false;
    // A moving body drawn between its last two steps (Interpolation); off: drawn where the last step left it.
    bool interpolate = true;
    Vec2 velocity;
    float angularVelocity = 0;  // degrees per second
  };

  RigidBody() = default;
  explicit RigidBody(const Settings& s) : settings_(s) {}
  ~RigidBody() override = default;
  RigidBody(const RigidBody&) = delete;
  RigidBody& operator=(const RigidBody&) = delete;

  Vec2 Velocity() const;
  void SetVelocity(Vec2 v);
  float AngularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  void AddForce(Vec2 force, ForceMode mode = ForceMode::Force);

  float Mass() const { return settings_.mass; }
  void SetMass(float mass);  // ignored unless positive
  float Drag() const { return settings_.drag; }
  void SetDrag(float drag);
  float AngularDrag() const { return settings_.angularDrag; }
  void SetAngularDrag(float drag);
  float GravityScale() const { return settings_.gravityScale; }
  void SetGravityScale(float scale);
  BodyType Type() const { return settings_.type; }
  // Changing the type ends the body's contacts; those that remain begin again at the next step.
  void SetType(BodyType type);
  bool FixedRotation() const { return settings_.fixedRotation; }
  void SetFixedRotation(bool fixed);
  bool KinematicContacts() const { return settings_.kinematicContacts; }
  void SetKinematicContacts(bool on) { settings_.kinematicContacts = on; }

 private:
  friend class PhysicsSystem;
  // The body's type, damping, gravity scale and motion as the world creates it.
  void FillDefinition(b2BodyDef& def) const;
  // Gives the body its mass at the centre and inertia of its solid fixtures.
  void ApplyMass();
  // Forces and impulses added before the body existed.
  void ApplyPending();

  Settings settings_;
  b2Body* body_ = nullptr;  // owned by the PhysicsSystem's world; null until the body is created
  Vec2 pendingForce_;
  Vec2 pendingImpulse_;
};

}  // namespace mox
