#pragma once
// The Joy-Con interface's place in the engine: how Joy-Cons are found (SDL in windowed runs; none in headless
// runs, where tests put stand-ins), the one manager instance, and the per-frame update of every handle before
// any behaviour runs, so that a button's going down is seen by every behaviour in the same frame. Main
// thread.
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/engine_system.h"
#include "platform/joycon/joycon_device.h"

namespace mox {

class Engine;
class JoyconManager;

using JoyconScan = std::function<std::vector<std::shared_ptr<JoyconDevice>>()>;

class JoyconSystem : public EngineSystem {
 public:
  explicit JoyconSystem(JoyconScan scan) : scan_(std::move(scan)) {}

  // Replaces how Joy-Cons are found; takes effect at the manager's next wake.
  void SetScan(JoyconScan scan) { scan_ = std::move(scan); }
  std::vector<std::shared_ptr<JoyconDevice>> Scan() const { return scan_ ? scan_() : decltype(scan_())(); }

  // The manager instance; nullptr before one woke.
  JoyconManager* Manager() const { return manager_; }
  // The first manager to claim becomes the instance; later ones are refused.
  bool Claim(JoyconManager& manager);
  void Unclaim(JoyconManager& manager);

  void BeginFrame() override;

 private:
  JoyconScan scan_;
  JoyconManager* manager_ = nullptr;
};

// Adds the Joy-Con system and the JoyconManager behaviour; windowed runs also set SDL's Joy-Con hints now,
// before anything starts SDL's joystick support.
void InstallJoycon(Engine& engine, const SystemOptions& options);

}  // namespace mox
