#pragma once
// What the bosses share: reports to a life bar that may already be gone, spawning at a boss, the ground
// test of the runner and its wreck, and the animator that shows a boss's tells.
#include <string>
#include <vector>

#include "platform/base/vec2.h"
#include "platform/engine/engine.h"
#include "platform/engine/entity_ref.h"

namespace mox {
class Animator;
}

namespace boss_support {

// The life bar removes itself when told 0; a boss that reports to it afterwards, or to a bar the scene
// never had, reports nowhere and carries on with its own steps.
void ToBar(const mox::EntityRef& bar, const char* message, int life);

// A copy of WHAT at AT's position + OFFSET, with AT's rotation.
mox::Entity* SpawnAt(mox::Engine& engine, const mox::TemplateRef& what, const mox::Entity& at,
                     mox::Vec2 offset = {});

// The layers named, as a mask for line casts; names the project lacks are left out.
uint32_t MaskOf(const mox::Engine& engine, const std::vector<std::string>& layers);

// Whether ground of MASK lies under AT's feet: a line from 1 unit above AT to 0.15 units below it, along
// its up direction.
bool Grounded(mox::Engine& engine, const mox::Entity& at, uint32_t mask);

// Sets the animation flag or fires the trigger NAME on AT, when it has an animator.
void Flag(const mox::Entity& at, const std::string& name, bool value);
void Trigger(const mox::Entity& at, const std::string& name);

}  // namespace boss_support
