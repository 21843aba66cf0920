#include "platform/engine/entity.h"

#include <algorithm>

#include "platform/engine/behaviour.h"
#include "platform/engine/engine.h"

namespace mox {

EntityRef::EntityRef(Entity* entity) {
  if (entity) {
    engine_ = &entity->GetEngine();
    id_ = entity->Id();
  }
}

Entity* EntityRef::Get() const {
  return engine_ ? engine_->FindEntity(id_) : nullptr;
}

Entity::Entity(Engine& engine, EntityId id, std::string name)
    : engine_(engine), id_(id), name_(std::move(name)) {}

Entity::~Entity() = default;

void Entity::SetLayer(int layer) {
  layer_ = layer;
}

const std::string& Entity::LayerName() const {
  return engine_.Project().LayerName(layer_);
}

bool Entity::ActiveInHierarchy() const {
  for (const Entity* e = this; e; e = e->parent_)
    if (!e->active_) return false;
  return true;
}

void Entity::SetActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  engine_.OnEntityActiveChanged(*this);
}

void Entity::SetLocalPosition(Vec2 p) {
  localPosition_ = p;
  Touch();
}

void Entity::SetLocalRotation(float degrees) {
  localRotation_ = degrees;
  Touch();
}

void Entity::SetLocalScale(Vec2 s) {
  localScale_ = s;
  Touch();
}

Vec2 Entity::Position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

float Entity::Rotation() const {
  return parent_ ? parent_->Rotation() + localRotation_ : localRotation_;
}

Vec2 Entity::LossyScale() const {
  if (!parent_) return localScale_;
  Vec2 p = parent_->LossyScale();
  return {p.x * localScale_.x, p.y * localScale_.y};
}

Vec2 Entity::TransformPoint(Vec2 local) const {
  Vec2 s = LossyScale();
  return Position() + Rotate({local.x * s.x, local.y * s.y}, Rotation());
}

Vec2 Entity::InverseTransformPoint(Vec2 world) const {
  Vec2 s = LossyScale();
  Vec2 r = Rotate(world - Position(), -Rotation());
  return {s.x != 0 ? r.x / s.x : 0, s.y != 0 ? r.y / s.y : 0};
}

void Entity::SetPosition(Vec2 world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
  Touch();
}

void Entity::SetRotation(float worldDegrees) {
  localRotation_ = parent_ ? worldDegrees - parent_->Rotation() : worldDegrees;
  Touch();
}

void Entity::SetWorldFromSystem(Vec2 position, float rotation) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
  localRotation_ = parent_ ? rotation - parent_->Rotation() : rotation;
}

bool Entity::Interpolated() const {
  for (const Entity* e = this; e; e = e->parent_)
    if (e->interpolated_) return true;
  return false;
}

void Entity::SetParent(Entity* parent, bool keepWorld) {
  if (parent == parent_ || parent == this) return;
  for (Entity* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  const Vec2 worldPos = Position();
  const float worldRot = Rotation();
  const Vec2 worldScale = LossyScale();
  const bool wasActive = ActiveInHierarchy();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorld) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vec2 ps = parent_ ? parent_->LossyScale() : Vec2{1, 1};
    localScale_ = {ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0};
  }
  Touch();
  if (wasActive != ActiveInHierarchy()) engine_.OnEntityActiveChanged(*this);
}

Entity* Entity::FindChild(std::string_view name) const {
  for (Entity* c : children_)
    if (c->name_ == name) return c;
  return nullptr;
}

Behaviour* Entity::FindBehaviour(std::string_view typeName) const {
  for (auto& b : behaviours_)
    if (b->Type().name == typeName) return b.get();
  return nullptr;
}

Behaviour* Entity::FindBehaviour(std::type_index type) const {
  for (auto& b : behaviours_) {
    const Behaviour& behaviour = *b;
    if (std::type_index(typeid(behaviour)) == type) return b.get();
  }
  return nullptr;
}

Behaviour& Entity::AddBehaviour(std::string_view typeName) {
  const BehaviourType* type = engine_.Registry().Find(std::string(typeName));
  if (!type) throw std::invalid_argument("unknown behaviour " + std::string(typeName));
  return AddBehaviourOfType(type->type);
}

Behaviour& Entity::AddBehaviourOfType(std::type_index t) {
  const BehaviourType* type = engine_.Registry().Find(t);
  if (!type) throw std::invalid_argument(std::string("behaviour class not registered: ") + t.name());
  auto b = type->create();
  b->entity_ = this;
  b->type_ = type;
  Behaviour& ref = *b;
  behaviours_.push_back(std::move(b));
  if (behaviours_.size() == 1) engine_.BehaviourAdded(*this);
  if (awoken_ && ActiveInHierarchy() && !destroyed_) engine_.AwakeBehaviour(ref);
  return ref;
}

void Entity::SendMessage(std::string_view name, int value) {
  if (!ActiveInHierarchy()) return;
  const std::string n(name);
  for (size_t i = 0; i < behaviours_.size(); ++i) {
    Behaviour& b = *behaviours_[i];
    const MethodSpec* m = b.Type().FindMethod(n);
    if (!m) continue;
    if (m->arg == ArgKind::Int)
      m->call(b, MethodArg(int32_t(value)));
    else if (m->arg == ArgKind::None)
      m->call(b, MethodArg());
  }
}

}  // namespace mox
