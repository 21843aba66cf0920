#pragma once
// Base of every game behaviour. The engine calls the hooks at the moments documented in docs/engine.md,
// all on the main thread. Hooks run only while the entity is active in its hierarchy and the behaviour
// enabled (Awake: the first time the entity is active).
#include <string>
#include <string_view>

#include "platform/engine/contact.h"
#include "platform/engine/coroutine.h"
#include "platform/engine/entity.h"

namespace mox {

class Engine;
struct BehaviourType;

class Behaviour {
 public:
  virtual ~Behaviour() = default;

  Entity& GetEntity() const { return *entity_; }
  Engine& GetEngine() const { return entity_->GetEngine(); }
  const BehaviourType& Type() const { return *type_; }
  bool enabled = true;

  virtual void Awake() {}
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
  bool awoken_ = false;
  bool started_ = false;
};

}  // namespace mox
