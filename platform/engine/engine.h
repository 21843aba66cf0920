#pragma once
// The engine: entities, behaviours, time, delayed calls, timed sequences, scenes, the save store, the log
// and the random source. Everything here runs on the main thread unless a method says otherwise.
#include <atomic>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/base/log.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/behaviour_registry.h"
#include "platform/engine/engine_system.h"
#include "platform/engine/entity.h"
#include "platform/engine/project_settings.h"
#include "platform/engine/random.h"
#include "platform/engine/scene_data.h"
#include "platform/engine/time.h"
#include "platform/save/save_store.h"

namespace mox {

class Interpolation;

struct EngineOptions {
  std::filesystem::path gameData;  // the game's data/ folder (scenes, templates, project.json)
  // The save store and the log file; empty: the store lives in memory only and no log file is written
  // (checking the data touches none of the player's files).
  std::filesystem::path userData;
  uint64_t logCapBytes = Log::kDefaultFileCap;  // moxquest.log turns into moxquest.log.1 past this
  uint64_t seed = 0;
  bool seeded = false;
  // An asynchronous scene load is waited for at the end of the frame in which it was asked for, so that a
  // run's frames do not depend on how fast the machine plans scenes (tests and headless runs).
  bool waitForLoads = false;
  bool logToStderr = true;
  std::string storeUrl;  // the online record server (--store-url); empty: the player's settings decide
};

// Progress of an asynchronous scene load. Read on the main thread.
struct SceneLoadOperation {
  std::string scene;
  float progress = 0;  // 0..1; 1 once the scene is active
  bool done = false;
  bool failed = false;
};

class Engine {
 public:
  // `registerBehaviours` fills the registry before any data is read.
  Engine(EngineOptions options, const std::function<void(BehaviourRegistry&)>& registerBehaviours);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  BehaviourRegistry& Registry() { return registry_; }
  const ProjectSettings& Project() const { return project_; }
  SceneLibrary& Library() { return *library_; }
  SaveStore& Store() { return *store_; }
  mox::Log& GetLog() { return log_; }
  mox::Random& GetRandom() { return random_; }
  mox::Time& GetTime() { return time_; }
  const EngineOptions& Options() const { return options_; }
  // Errors found while reading project.json.
  const DataErrors& ProjectErrors() const { return projectErrors_; }

  // Systems and their data loaders. Add them before the first scene load.
  template <class S>
  S& AddSystem(std::unique_ptr<S> system) {
    S& ref = *system;
    systemsByType_[typeid(S)] = system.get();
    systems_.push_back(std::move(system));
    return ref;
  }
  template <class S>
  S* System() const {
    auto it = systemsByType_.find(typeid(S));
    return it == systemsByType_.end() ? nullptr : static_cast<S*>(it->second);
  }
  void AddComponentLoader(ComponentLoader loader) { loaders_.push_back(std::move(loader)); }

  // Entities.
  Entity& CreateEntity(const std::string& name);
  Entity* FindEntity(EntityId id) const;
  // The first active entity with this name (or tag) that is not destroyed, else the first active one whose
  // destroy was requested this frame: an entity stays findable, with its components, until it is removed
  // at the end of the frame.
  Entity* Find(std::string_view name) const;
  Entity* FindWithTag(std::string_view tag) const;
  // Every active entity with the tag, in creation order, those destroyed this frame included.
  std::vector<Entity*> FindAllWithTag(std::string_view tag) const;
  // Every live entity in creation order (for systems and tests).
  std::vector<Entity*> AllEntities() const;
  // A copy of the template at a world position and rotation; nullptr (and a log line) if it cannot be made.
  Entity* Spawn(const TemplateRef& ref, Vec2 position, float rotation = 0);
  Entity* Spawn(const std::string& templateName, Vec2 position, float rotation = 0);
  // Takes effect at the end of the frame (of the frame in which DELAY has passed), with the children.
  void Destroy(Entity& entity, float delaySeconds = 0);
  void DontDestroyOnLoad(Entity& entity);

  // Scenes. A load by name happens at the end of the frame; a name with no scene, or broken data, logs
  // the error and keeps the current scene.
  void LoadScene(const std::string& name);
  std::shared_ptr<const SceneLoadOperation> LoadSceneAsync(const std::string& name);
  // Plans at once (false, with the errors logged, when the scene cannot be loaded). Outside a frame
  // (start-up, tests) it is activated at once; called from inside a frame (a behaviour, a sequence) it is
  // activated at the end of that frame, like LoadScene, so nothing is removed under running code.
  bool LoadSceneNow(const std::string& name);
  bool LoadSceneFromJson(const nlohmann::json& scene, const std::string& name);
  const std::string& ActiveScene() const { return activeScene_; }

  // One frame of FRAME_SECONDS unscaled time. The scaled frame time is capped at maxStepsPerFrame physics
  // steps, so after a hitch physics, game time, delayed calls and waits all advance by the same capped
  // amount.
  void RunFrame(float frameSeconds);
  // Thread-safe: runs FN on the main thread at the start of the next frame.
  void Post(std::function<void()> fn);
  // Calls OnApplicationQuit on every behaviour and writes the store; the run loop then stops.
  void Quit();
  bool QuitRequested() const { return quit_; }

 private:
  friend class Behaviour;
  friend class Entity;
  friend class Interpolation;

  struct Invocation {
    EntityId entity;
    Behaviour* behaviour;
    const MethodSpec* method;
    double due;
    long requestedFrame;
  };
  struct Sequence {
    EntityId entity;
    Behaviour* behaviour;
    Task task;
    double due = 0;
    long readyFrame = 0;  // resumes in the sequence pass of this frame or later
  };
  struct PendingLoad {
    std::string scene;
    std::shared_ptr<SceneLoadOperation> operation;  // null for a plain load
    std::future<std::optional<ScenePlan>> plan;
    std::shared_ptr<DataErrors> errors;
    std::optional<ScenePlan> ready;  // planned already (LoadSceneNow inside a frame)
  };

  // For behaviours and entities.
  void ScheduleInvoke(Behaviour& b, const MethodSpec& method, float delay);
  void CancelInvokes(Behaviour& b);
  void StartSequence(Behaviour& b, Task task);
  void StopSequences(Behaviour& b);
  void OnEntityActiveChanged(Entity& e);
  void AwakeBehaviour(Behaviour& b);
  void SetBehaviourEnabled(Behaviour& b, bool enabled);
  void BehaviourAdded(Entity& e);  // E has just got its first behaviours
  // For interpolated entities.
  void AddInterpolation(Interpolation& i);
  void RemoveInterpolation(Interpolation& i);

  void StartPass();
  void FixedPass();
  void UpdatePass();
  void InvokePass();
  void SequencePass(bool endOfFrame);
  void GuiPass();
  void RemoveDestroyed();
  void ProcessPendingLoad();
  bool ActivateOrDefer(std::optional<ScenePlan> plan, const std::string& name);
  void Activate(const ScenePlan& plan);
  Entity* Instantiate(const EntityPlan& plan, Entity* parent, std::vector<Entity*>& created);
  // The same with the root at POSITION and ROTATION instead of the plan's.
  Entity* Instantiate(const EntityPlan& plan, Entity* parent, std::vector<Entity*>& created, Vec2 position,
                      float rotation);
  void ResolveAndAwake(const std::vector<std::pair<Entity*, const EntityPlan*>>& made,
                       std::vector<Entity*>& created);
  void ArmSequence(Sequence& s, bool fromEndOfFrame);
  void MarkDestroyed(Entity& e);
  // OnEnable / OnDisable as the behaviour becomes live or stops being live.
  void Enliven(Behaviour& b);
  void Deaden(Behaviour& b);
  template <class F>
  void ForEachLiveBehaviour(F&& f);

  EngineOptions options_;
  mox::Log log_;
  BehaviourRegistry registry_;
  DataErrors projectErrors_;
  ProjectSettings project_;
  std::vector<ComponentLoader> loaders_;
  std::unique_ptr<SceneLibrary> library_;
  std::unique_ptr<SaveStore> store_;
  mox::Random random_;
  mox::Time time_;
  double physicsAccumulator_ = 0;

  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::unordered_map<std::type_index, EngineSystem*> systemsByType_;

  EntityId nextId_ = 1;
  std::vector<std::unique_ptr<Entity>> entities_;
  std::unordered_map<EntityId, Entity*> byId_;
  std::vector<Entity*> withBehaviours_;  // the entities that carry behaviours, by id (creation order)
  bool withBehavioursUnsorted_ = false;
  std::vector<Behaviour*> unstarted_;
  std::vector<Interpolation*> interpolations_;
  bool anyDestroyed_ = false;
  std::vector<std::pair<EntityId, double>> delayedDestroys_;

  std::vector<Invocation> invocations_;
  std::vector<Sequence> sequences_;

  std::string activeScene_;
  std::optional<PendingLoad> pendingLoad_;

  std::mutex postMutex_;
  std::vector<std::function<void()>> posted_;
  bool quit_ = false;
  bool inFrame_ = false;
};

}  // namespace mox
