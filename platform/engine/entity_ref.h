#pragma once
// Weak references to entities and named references to templates, as behaviour fields hold them.
#include <cstdint>
#include <string>

namespace mox {

class Engine;
class Entity;
using EntityId = uint64_t;

// Survives the entity: Get() returns nullptr once the entity has been removed (at the end of the frame in
// which it was destroyed). Copyable; never owns.
class EntityRef {
 public:
  EntityRef() = default;
  EntityRef(Engine* engine, EntityId id) : engine_(engine), id_(id) {}
  explicit EntityRef(Entity* entity);
  Entity* Get() const;
  Entity* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  EntityId Id() const { return id_; }

 private:
  Engine* engine_ = nullptr;
  EntityId id_ = 0;
};

// A template (entity prefab) by name; empty means "no template": spawning it does nothing.
struct TemplateRef {
  std::string name;
  bool Empty() const { return name.empty(); }
};

// A sound (effect or music) by name, from data/sounds/; empty means "no sound": playing it does nothing.
struct SoundRef {
  std::string name;
  bool Empty() const { return name.empty(); }
};

// One row of a table from names to sounds (a scene's music by scene name): data
// {"key": "Title", "clip": "title"}; an empty clip is a row that plays nothing.
struct KeyedSound {
  std::string key;
  SoundRef clip;
};

}  // namespace mox
