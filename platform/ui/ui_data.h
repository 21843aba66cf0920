#pragma once
// The interface's data keys on entities (docs/engine.md, "Drawing, UI and input"): "rect", "image", "text",
// "button", "toggle", "slider" and "inputField". Every one but "rect" also gives the entity a default
// rectangle when it has none. Validation reads only immutable data, so it may run on a planning worker.
#include <vector>

#include "platform/engine/behaviour_registry.h"
#include "platform/engine/scene_data.h"

namespace mox {

class SpriteLibrary;
class UiSystem;

std::vector<ComponentLoader> UiLoaders(UiSystem& ui, const SpriteLibrary& sprites,
                                       const BehaviourRegistry& registry);

}  // namespace mox
