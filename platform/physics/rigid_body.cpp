#include "platform/physics/rigid_body.h"

#include <box2d/box2d.h>

namespace mox {

namespace {

constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;

b2BodyType ToBox2D(BodyType t) {
  switch (t) {
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Static:
      return b2_staticBody;
    case BodyType::Dynamic:
      break;
  }
  return b2_dynamicBody;
}

}  // namespace

Vec2 RigidBody::Velocity() const {
  if (!body_) return settings_.velocity;
  const b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void RigidBody::SetVelocity(Vec2 v) {
  settings_.velocity = v;
  if (body_) body_->SetLinearVelocity({v.x, v.y});
}

float RigidBody::AngularVelocity() const {
  return body_ ? body_->GetAngularVelocity() / kRadiansPerDegree : settings_.angularVelocity;
}

void RigidBody::SetAngularVelocity(float degreesPerSecond) {
  settings_.angularVelocity = degreesPerSecond;
  if (body_) body_->SetAngularVelocity(degreesPerSecond * kRadiansPerDegree);
}

void RigidBody::AddForce(Vec2 force, ForceMode mode) {
  if (!body_) {
    (mode == ForceMode::Force ? pendingForce_ : pendingImpulse_) += force;
    return;
  }
  if (mode == ForceMode::Force)
    body_->ApplyForceToCenter({force.x, force.y}, true);
  else
    body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
}

void RigidBody::SetMass(float mass) {
  if (!(mass > 0)) return;
  settings_.mass = mass;
  ApplyMass();
}

void RigidBody::SetDrag(float drag) {
  settings_.drag = drag;
  if (body_) body_->SetLinearDamping(drag);
}

void RigidBody::SetAngularDrag(float drag) {
  settings_.angularDrag = drag;
  if (body_) body_->SetAngularDamping(drag);
}

void RigidBody::SetGravityScale(float scale) {
  settings_.gravityScale = scale;
  if (body_) body_->SetGravityScale(scale);
}

void RigidBody::SetType(BodyType type) {
  if (type == settings_.type) return;
  settings_.type = type;
  if (!body_) return;
  body_->SetType(ToBox2D(type));
  ApplyMass();
}

void RigidBody::SetFixedRotation(bool fixed) {
  settings_.fixedRotation = fixed;
  if (!body_) return;
  body_->SetFixedRotation(fixed);
  ApplyMass();
}

void RigidBody::FillDefinition(b2BodyDef& def) const {
  def.type = ToBox2D(settings_.type);
  def.linearVelocity = {settings_.velocity.x, settings_.velocity.y};
  def.angularVelocity = settings_.angularVelocity * kRadiansPerDegree;
  def.linearDamping = settings_.drag;
  def.angularDamping = settings_.angularDrag;
  def.gravityScale = settings_.gravityScale;
  def.fixedRotation = settings_.fixedRotation;
  def.bullet = settings_.continuous;
}

void RigidBody::ApplyPending() {
  if (!body_) return;
  if (pendingForce_ != Vec2{}) body_->ApplyForceToCenter({pendingForce_.x, pendingForce_.y}, true);
  if (pendingImpulse_ != Vec2{})
    body_->ApplyLinearImpulseToCenter({pendingImpulse_.x, pendingImpulse_.y}, true);
  pendingForce_ = pendingImpulse_ = {};
}

void RigidBody::ApplyMass() {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  // The fixtures carry density 1 (triggers 0): their masses give the centre and the shape of the inertia,
  // which are then scaled to the mass the body was given.
  float area = 0, inertia = 0;
  b2Vec2 centre(0, 0);
  for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
    b2MassData md;
    f->GetMassData(&md);
    area += md.mass;
    centre += md.mass * md.center;
    inertia += md.I;
  }
  b2MassData data;
  data.mass = settings_.mass;
  data.center = b2Vec2(0, 0);
  data.I = 0;
  if (area > 0) {
    centre *= 1.0f / area;
    const float centralInertia = inertia - area * b2Dot(centre, centre);
    data.center = centre;
    data.I = centralInertia * (settings_.mass / area) + settings_.mass * b2Dot(centre, centre);
  }
  body_->SetMassData(&data);
}

}  // namespace mox
