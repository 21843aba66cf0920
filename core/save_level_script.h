#pragma once
// Records the last story scene reached and its act label, every frame, in the save store. Created once;
// survives scene loads.
#include <string>

#include "core/scene_names.h"
#include "platform/engine/behaviour.h"

class SaveLevelScript : public mox::Behaviour {
 public:
  inline static std::string Continue = scenes::kNoContinuePoint;
  inline static std::string 最終到達点 = "LEVEL1-Act1";
  static void ResetShared();

  std::string Scene;

  void Start() override;
  void Update() override;

  static bool IsNeverRecorded(const std::string& scene);
  // The act label a scene opens, or nullptr when it opens none.
  static const char* ActLabel(const std::string& scene);
  static std::string LevelLogName(int mode);
};
