#pragma once
// Scene and template data. Scenes are data/scenes/NAME.json, templates data/templates/NAME.json. Loading
// works in two halves: planning reads and checks the JSON into plans (any thread; the asynchronous load
// plans on a worker) and instantiating turns a plan into entities (main thread, Engine).
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/base/data_error.h"
#include "platform/base/vec2.h"
#include "platform/engine/behaviour_registry.h"
#include "platform/engine/project_settings.h"

namespace mox {

class Entity;

struct FieldPlan {
  const FieldSpec* fieldSpec = nullptr;
  FieldData value;
  std::vector<std::string> entityNames;  // for entity fields: resolved when the entities exist
};

struct BehaviourPlan {
  const BehaviourType* type = nullptr;
  std::vector<FieldPlan> fields;
};

struct EntityPlan {
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  bool survivesLoads = false;
  Vec2 position;
  float rotation = 0;
  Vec2 scale{1, 1};
  std::vector<BehaviourPlan> behaviours;
  std::map<std::string, nlohmann::json> components;  // by key: "body", "colliders", "sprite", ...
  std::vector<EntityPlan> children;
};

struct ScenePlan {
  std::string name;
  std::vector<EntityPlan> entities;
};

// An engine system's part of the entity data, under its own key. `validate` runs at planning (any thread);
// `attach` when the entity is instantiated (main thread).
struct ComponentLoader {
  std::string key;
  std::function<void(const nlohmann::json&, const std::string& file, const std::string& path, DataErrors&)>
      validate;
  std::function<void(Entity&, const nlohmann::json&)> attach;
};

class SceneLibrary {
 public:
  // All references must outlive the library. `loaders` may grow while the engine adds systems, before
  // the first load.
  SceneLibrary(std::filesystem::path dataDir, const BehaviourRegistry& registry,
               const ProjectSettings& project, const std::vector<ComponentLoader>& loaders);

  bool SceneExists(const std::string& name) const;
  bool TemplateExists(const std::string& name) const;
  // A sound effect (NAME.sfx.json) or music (NAME.music.json) in data/sounds/.
  bool SoundExists(const std::string& name) const;
  // Called (on the planning thread) for every sound a behaviour field names, once it exists: returns the
  // problems of its definition, and may start rendering it so that playing it later does not wait. Set
  // before the first load.
  using SoundPreparer = std::function<std::vector<std::string>(const std::string& name)>;
  void SetSoundPreparer(SoundPreparer preparer) { soundPreparer_ = std::move(preparer); }
  std::optional<ScenePlan> PlanScene(const std::string& name, DataErrors& errors) const;
  std::optional<ScenePlan> PlanSceneJson(const nlohmann::json& scene, const std::string& name,
                                         const std::string& file, DataErrors& errors) const;
  // Cached after its first successful planning. Thread-safe.
  std::shared_ptr<const EntityPlan> Template(const std::string& name, DataErrors& errors) const;

  std::vector<std::string> SceneNames() const;
  std::vector<std::string> TemplateNames() const;
  // Plans every scene and template and returns every error found.
  DataErrors CheckAll() const;

 private:
  struct Context;
  std::optional<EntityPlan> PlanEntity(const nlohmann::json& j, Context& ctx, const std::string& path) const;
  void PlanBehaviourFields(BehaviourPlan& plan, const nlohmann::json& fields, Context& ctx,
                           const std::string& path) const;
  std::shared_ptr<const EntityPlan> TemplateLocked(const std::string& name, DataErrors& errors,
                                                   std::vector<std::string>& stack) const;

  std::filesystem::path dataDir_;
  const BehaviourRegistry& registry_;
  const ProjectSettings& project_;
  const std::vector<ComponentLoader>& loaders_;
  SoundPreparer soundPreparer_;
  mutable std::recursive_mutex mutex_;
  mutable std::map<std::string, std::shared_ptr<const EntityPlan>> templates_;
};

}  // namespace mox
