#pragma once
// An entity: name, tag, layer, active flag, transform (local position, rotation in degrees, scale, parent
// and children) and its behaviours and engine components. Entities are owned by the Engine; hold an
// EntityRef, not a pointer, across frames.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/base/vec2.h"
#include "platform/engine/component.h"
#include "platform/engine/entity_ref.h"

namespace mox {

class Behaviour;

class Entity {
 public:
  Entity(Engine& engine, EntityId id, std::string name);
  ~Entity();
  Entity(const Entity&) = delete;
  Entity& operator=(const Entity&) = delete;

  EntityId Id() const { return id_; }
  Engine& GetEngine() const { return engine_; }
  EntityRef Ref() { return EntityRef(&engine_, id_); }

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  // Layer number as in the project settings; engine systems see a change at their next step.
  int Layer() const { return layer_; }
  void SetLayer(int layer);
  const std::string& LayerName() const;

  bool ActiveSelf() const { return active_; }
  bool ActiveInHierarchy() const;
  // Deactivating stops the timed sequences of the entity and its children and ends their contacts.
  void SetActive(bool active);

  // True from the moment Destroy is called. It takes effect at the end of the frame: until then the
  // entity is still found by name and tag and keeps its components, but its behaviours get no more calls.
  bool IsDestroyed() const { return destroyed_; }
  bool SurvivesLoads() const { return survivesLoads_; }

  // Transform. Local values are relative to the parent; the others are in world space.
  Vec2 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec2 p);
  float LocalRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees);
  Vec2 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec2 s);
  Vec2 Position() const;
  void SetPosition(Vec2 world);
  float Rotation() const;
  void SetRotation(float worldDegrees);
  Vec2 LossyScale() const;
  Vec2 TransformPoint(Vec2 local) const;
  Vec2 InverseTransformPoint(Vec2 world) const;
  // Counts every transform change made by code (not by the engine's own write-back); systems compare it.
  uint64_t TransformVersion() const { return transformVersion_; }
  // Engine systems write simulated motion back without raising TransformVersion.
  void SetWorldFromSystem(Vec2 position, float rotation);
  // It or an ancestor carries an Interpolation, so it may be drawn elsewhere than its stepped pose.
  bool Interpolated() const;

  Entity* Parent() const { return parent_; }
  const std::vector<Entity*>& Children() const { return children_; }
  // Keeps the world position by default, as re-parenting onto a moving floor needs.
  void SetParent(Entity* parent, bool keepWorld = true);
  Entity* FindChild(std::string_view name) const;

  // Behaviours, in the order they were added.
  const std::vector<std::unique_ptr<Behaviour>>& Behaviours() const { return behaviours_; }
  Behaviour* FindBehaviour(std::string_view typeName) const;
  Behaviour* FindBehaviour(std::type_index type) const;
  template <class T>
  T* Get() const {
    return static_cast<T*>(FindBehaviour(typeid(T)));
  }
  // Adds a registered behaviour; Awake runs at once when the entity is active in its hierarchy.
  Behaviour& AddBehaviour(std::string_view typeName);
  template <class T>
  T& Add() {
    return static_cast<T&>(AddBehaviourOfType(typeid(T)));
  }

  // Engine components, one per type.
  template <class C>
  C* Component() const {
    auto it = components_.find(typeid(C));
    return it == components_.end() ? nullptr : static_cast<C*>(it->second.get());
  }
  template <class C, class... Args>
  C& AddComponent(Args&&... args) {
    auto c = std::make_unique<C>(std::forward<Args>(args)...);
    C& ref = *c;
    components_[typeid(C)] = std::move(c);
    return ref;
  }

  // Calls the method NAME taking one int (or none) on every behaviour that has it; ignored by the others,
  // and not delivered at all while the entity is inactive in its hierarchy.
  void SendMessage(std::string_view name, int value);

 private:
  friend class Engine;
  friend class Interpolation;
  Behaviour& AddBehaviourOfType(std::type_index type);
  void Touch() { ++transformVersion_; }

  Engine& engine_;
  EntityId id_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_ = true;
  bool destroyed_ = false;
  bool survivesLoads_ = false;
  bool awoken_ = false;        // construction finished: behaviours added from now on wake at once
  bool interpolated_ = false;  // carries an Interpolation
  Vec2 localPosition_;
  float localRotation_ = 0;
  Vec2 localScale_{1, 1};
  uint64_t transformVersion_ = 0;
  Entity* parent_ = nullptr;
  std::vector<Entity*> children_;
  std::vector<std::unique_ptr<Behaviour>> behaviours_;
  std::unordered_map<std::type_index, std::unique_ptr<mox::Component>> components_;
};

}  // namespace mox
