#include "platform/render/visibility_system.h"

#include <algorithm>
#include <memory>

#include "platform/base/json_values.h"
#include "platform/engine/behaviour.h"
#include "platform/engine/engine.h"
#include "platform/physics/colliders.h"
#include "platform/physics/tile_blocks.h"
#include "platform/render/camera.h"
#include "platform/render/visibility_bounds.h"

namespace mox {

namespace {

struct Box {
  Vec2 min, max;
  bool Overlaps(const Box& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
};

// The world box around the local box [MIN, MAX] as E's transform places it.
Box WorldBox(const Entity& e, Vec2 min, Vec2 max) {
  const Vec2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
  Box box{e.TransformPoint(min), e.TransformPoint(min)};
  for (Vec2 c : corners) {
    const Vec2 p = e.TransformPoint(c);
    box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
    box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
  }
  return box;
}

bool DrawnBox(const Entity& e, Box& out) {
  if (const auto* v = e.Component<VisibilityBounds>()) {
    out = WorldBox(e, v->offset - v->size * 0.5f, v->offset + v->size * 0.5f);
    return true;
  }
  if (const auto* c = e.Component<Colliders>(); c && !c->List().empty()) {
    Vec2 min, max;
    c->List().front().LocalBounds(min, max);
    for (const Collider& col : c->List()) {
      Vec2 a, b;
      col.LocalBounds(a, b);
      min = {std::min(min.x, a.x), std::min(min.y, a.y)};
      max = {std::max(max.x, b.x), std::max(max.y, b.y)};
    }
    out = WorldBox(e, min, max);
    return true;
  }
  if (const auto* t = e.Component<TileBlocks>(); t && t->Width() > 0 && t->Height() > 0) {
    const float half = t->CellSize() / 2;
    out = WorldBox(e, {-half, -half}, t->CellCentre(t->Width() - 1, t->Height() - 1) + Vec2{half, half});
    return true;
  }
  return false;
}

bool Runs(const Entity& e) {
  return !e.IsDestroyed() && e.ActiveInHierarchy();
}

}  // namespace

void VisibilitySystem::LateFrame() {
  struct View {
    Entity* camera;
    int depth;
    Box box;
  };
  std::vector<View> views;
  std::vector<std::pair<Entity*, Box>> drawn;
  for (Entity* e : engine_.AllEntities()) {
    if (!Runs(*e)) continue;
    if (const auto* camera = e->Component<Camera>()) {
      const Vec2 half = camera->ViewSize() * 0.5f;
      views.push_back({e, camera->depth, {e->Position() - half, e->Position() + half}});
    }
    Box box;
    if (!e->Behaviours().empty() && DrawnBox(*e, box)) drawn.push_back({e, box});
  }
  std::stable_sort(views.begin(), views.end(),
                   [](const View& a, const View& b) { return a.depth < b.depth; });

  // Who sees what is settled before any behaviour runs and moves things.
  std::vector<std::pair<Entity*, Entity*>> seenBy;
  std::unordered_set<EntityId> now;
  for (const View& v : views)
    for (auto& [e, box] : drawn)
      if (v.box.Overlaps(box)) {
        seenBy.push_back({e, v.camera});
        now.insert(e->Id());
      }
  for (auto& [e, camera] : seenBy) {
    if (!Runs(*e)) continue;
    for (size_t i = 0; i < e->Behaviours().size(); ++i)
      if (Behaviour& b = *e->Behaviours()[i]; b.Enabled()) b.OnWillRenderObject(*camera);
  }
  std::vector<EntityId> gone;
  for (EntityId id : seen_)
    if (!now.count(id)) gone.push_back(id);
  std::sort(gone.begin(), gone.end());
  for (EntityId id : gone) {
    Entity* e = engine_.FindEntity(id);
    if (!e || !Runs(*e)) continue;
    for (size_t i = 0; i < e->Behaviours().size(); ++i)
      if (Behaviour& b = *e->Behaviours()[i]; b.Enabled()) b.OnBecameInvisible();
  }
  seen_ = std::move(now);
}

namespace {

// Checks a "bounds" value; false (with its errors in ERRORS) when it cannot be used.
bool ReadBounds(const nlohmann::json& j, const std::string& file, const std::string& path, DataErrors& errors,
                VisibilityBounds& out) {
  if (!j.is_object()) {
    errors.push_back({file, path, "expected {\"size\": [w, h], \"offset\": [x, y]}"});
    return false;
  }
  bool ok = true;
  for (auto& [key, value] : j.items()) {
    Vec2& target = key == "size" ? out.size : out.offset;
    if (key != "size" && key != "offset") {
      errors.push_back({file, path + "/" + key, "unknown bounds key \"" + key + "\""});
      ok = false;
    } else if (!ReadVec2Value(value, target)) {
      errors.push_back({file, path + "/" + key, "expected [x, y]"});
      ok = false;
    }
  }
  if (out.size.x < 0 || out.size.y < 0) {
    errors.push_back({file, path + "/size", "expected a width and height of at least 0"});
    ok = false;
  }
  return ok;
}

}  // namespace

void InstallVisibility(Engine& engine) {
  engine.AddSystem(std::make_unique<VisibilitySystem>(engine));
  engine.AddComponentLoader(
      {"bounds",
       [](const nlohmann::json& j, const std::string& file, const std::string& path, DataErrors& errors) {
         VisibilityBounds b;
         ReadBounds(j, file, path, errors, b);
       },
       [](Entity& e, const nlohmann::json& j) {
         VisibilityBounds b;
         DataErrors ignored;
         ReadBounds(j, "<attach>", "", ignored, b);
         e.AddComponent<VisibilityBounds>(b.size, b.offset);
       }});
}

}  // namespace mox
