#pragma once
// Every animation controller of data/animations/*.json, read once when the engine starts. Immutable
// afterwards: lookups are safe from any thread.
#include <filesystem>
#include <map>
#include <string>

#include "platform/base/data_error.h"
#include "platform/engine/engine_system.h"
#include "platform/render/animation_controller.h"

namespace mox {

class SpriteLibrary;

class AnimationLibrary : public EngineSystem {
 public:
  AnimationLibrary(const std::filesystem::path& dataDir, const SpriteLibrary& sprites);

  const AnimationController* Find(const std::string& name) const;
  const DataErrors& Errors() const { return errors_; }

 private:
  std::map<std::string, AnimationController> controllers_;
  DataErrors errors_;
};

}  // namespace mox
