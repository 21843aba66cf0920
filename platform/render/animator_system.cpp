#include "platform/render/animator_system.h"

#include <vector>

#include "platform/base/json_values.h"
#include "platform/engine/engine.h"
#include "platform/render/animation_library.h"
#include "platform/render/animator.h"

namespace mox {

AnimatorSystem::AnimatorSystem(Engine& engine, const AnimationLibrary& library)
    : engine_(engine), library_(library) {}

void AnimatorSystem::Add(Animator& a) {
  a.id_ = nextId_++;
  animators_[a.id_] = &a;
}

void AnimatorSystem::Remove(Animator& a) {
  animators_.erase(a.id_);
}

void AnimatorSystem::LateFrame() {
  const float dt = engine_.GetTime().deltaTime;
  // Events may add or remove animators: walk the ids present now and look each up again.
  std::vector<uint64_t> ids;
  ids.reserve(animators_.size());
  for (auto& [id, a] : animators_) ids.push_back(id);
  for (uint64_t id : ids) {
    auto it = animators_.find(id);
    if (it == animators_.end()) continue;
    Animator& a = *it->second;
    if (a.GetEntity().IsDestroyed() || !a.GetEntity().ActiveInHierarchy()) continue;
    a.Advance(dt);
  }
}

ComponentLoader AnimatorSystem::Loader() {
  return {
      "animator",
      [this](const nlohmann::json& j, const std::string& file, const std::string& path, DataErrors& errors) {
        const JsonPlace at{file, path};
        if (!CheckObject(j, {"controller", "speed"}, at, errors, "{\"controller\": NAME, \"speed\": N}"))
          return;
        if (!j.contains("controller") || !j["controller"].is_string() || !library_.Find(j["controller"]))
          errors.push_back({file, path + "/controller",
                            "expected the name of an animation controller in data/animations/"});
        if (CheckNumber(j, "speed", at, errors) && j.contains("speed") && j["speed"].get<float>() < 0)
          errors.push_back({file, path + "/speed", "the speed cannot be negative"});
      },
      [this](Entity& e, const nlohmann::json& j) {
        const AnimationController* c = library_.Find(j["controller"]);
        if (!c) return;
        auto& a = e.AddComponent<Animator>(*this, e, *c);
        a.speed = j.value("speed", 1.0f);
      }};
}

}  // namespace mox
