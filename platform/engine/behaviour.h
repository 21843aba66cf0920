#pragma once
// Base of every game behaviour. The engine calls the hooks at the moments documented in docs/engine.md,
// all on the main thread. Hooks run only while the entity is active in its hierarchy and the behaviour
// enabled (Awake: the first time the entity is active, enabled or not), and never after the entity's
// destroy was requested (OnDisable excepted).
#include <string>
#include <string_view>

#include "platform/engine/contact.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/entity.h"
#include "platform/engine/pointer_drag.h"

namespace mox {

class Engine;
struct BehaviourType;

class Behaviour {
 public:
  virtual ~Behaviour() = default;

  Entity& GetEntity() const { return *entity_; }
  Engine& GetEngine() const { return entity_->GetEngine(); }
  const BehaviourType& Type() const { return *type_; }
  bool Enabled() const { return enabled_; }
  // Enabling an active entity's behaviour calls OnEnable at once, disabling it OnDisable. Sequences keep
  // running while it is disabled; only its hooks stop.
  void SetEnabled(bool enabled);

  virtual void Awake() {}
  // Each time it becomes active and enabled: right after Awake on creation, then whenever its entity
  // (or an ancestor) is activated or it is enabled again. Before Start.
  virtual void OnEnable() {}
  // Each time it stops being active and enabled, and before its entity is removed (a destroy at the end of
  // the frame, a scene load) while it was.
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void OnCollisionEnter(const Contact&) {}
  virtual void OnCollisionStay(const Contact&) {}
  virtual void OnCollisionExit(const Contact&) {}
  virtual void OnTriggerEnter(const Contact&) {}
  virtual void OnTriggerStay(const Contact&) {}
  virtual void OnTriggerExit(const Contact&) {}
  // `camera` is the camera entity about to draw this entity.
  virtual void OnWillRenderObject(Entity& /*camera*/) {}
  virtual void OnBecameInvisible() {}
  // A pointer pressed this entity (its interface rectangle, or a collider under the pointer when no
  // interface rectangle is) and moves: begin at its first move, then every move, end at the release.
  virtual void OnBeginDrag(const PointerDrag&) {}
  virtual void OnDrag(const PointerDrag&) {}
  virtual void OnEndDrag(const PointerDrag&) {}
  virtual void OnGUI() {}
  virtual void OnSceneLoaded(const std::string& /*scene*/) {}
  virtual void OnApplicationQuit() {}

  // Calls this behaviour's registered method NAME (no argument) after DELAY scaled seconds. Every request
  // schedules its own call; calls are dropped when the entity is destroyed.
  void Invoke(std::string_view method, float delaySeconds);
  void CancelInvoke();
  // Runs the sequence up to its first wait now and resumes it from then on.
  void StartCoroutine(Task task);
  void StopAllCoroutines();

 private:
  friend class Entity;
  friend class Engine;
  Entity* entity_ = nullptr;
  const BehaviourType* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;  // active and enabled: OnEnable has run, OnDisable has not since
  bool started_ = false;
};

}  // namespace mox
