#pragma once
// The build's platform flags. The entity in the first scene copies its per-build settings into the shared
// flags before its first frame; a flag once raised stays raised for the process.
#include <string>

#include "core/build_config.h"
#include "platform/engine/behaviour.h"

class OS : public mox::Behaviour {
 public:
  inline static bool Win = false;
  inline static bool And = false;
  inline static bool And2 = false;
  inline static bool deb = false;
  inline static bool Bet = false;
  inline static std::string Ver = "";
  static void ResetShared();

  // The build's own values; a scene may still override them.
  bool Windows = build_config::kWindows;
  bool Android = build_config::kAndroid;
  bool Android2 = build_config::kAndroid2;
  bool debug = build_config::kDebug;
  bool beta = build_config::kBeta;
  std::string Version = build_config::kVersion;

  void Start() override;
};
