#include "platform/app/engine_systems.h"

#include "platform/app/screen_systems.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/build_settings.h"
#include "platform/engine/engine.h"
#include "platform/engine/interpolation.h"
#include "platform/joycon/joycon_system.h"
#include "platform/online/online_store.h"
#include "platform/physics/physics_loaders.h"
#include "platform/render/camera.h"
#include "platform/render/visibility_system.h"
#include "platform/services/ads_overlay.h"
#include "platform/services/share_sheet.h"
#include "platform/services/vibrator.h"

namespace mox {

namespace {

void AddCameraLoader(Engine& engine) {
  engine.AddComponentLoader(
      {"camera",
       [](const nlohmann::json& j, const std::string& file, const std::string& path, DataErrors& errors) {
         if (!j.is_object()) {
           errors.push_back(
               {file, path,
                "expected {\"orthographicSize\": N, \"aspect\": N, \"depth\": N, \"interpolate\": B}"});
           return;
         }
         for (auto& [k, v] : j.items()) {
           if (k == "interpolate") {
             if (!v.is_boolean()) errors.push_back({file, path + "/" + k, "expected true or false"});
           } else if (k != "orthographicSize" && k != "aspect" && k != "depth")
             errors.push_back({file, path + "/" + k, "unknown camera key \"" + k + "\""});
           else if (!v.is_number() || (k != "depth" && v.get<float>() <= 0))
             errors.push_back({file, path + "/" + k, "expected a positive number"});
         }
       },
       [](Entity& e, const nlohmann::json& j) {
         auto& c = e.AddComponent<Camera>();
         c.orthographicSize = j.value("orthographicSize", c.orthographicSize);
         c.aspect = j.value("aspect", c.aspect);
         c.depth = j.value("depth", c.depth);
         // A camera follows what moves in the physics steps, so it is drawn between them too.
         if (j.value("interpolate", true) && !e.Component<Interpolation>()) e.AddComponent<Interpolation>(e);
       }});
}

// "interpolate": true draws an entity that code moves in its physics steps between its last two steps.
void AddInterpolateLoader(Engine& engine) {
  engine.AddComponentLoader(
      {"interpolate",
       [](const nlohmann::json& j, const std::string& file, const std::string& path, DataErrors& errors) {
         if (!j.is_boolean()) errors.push_back({file, path, "expected true or false"});
       },
       [](Entity& e, const nlohmann::json& j) {
         if (j.get<bool>() && !e.Component<Interpolation>()) e.AddComponent<Interpolation>(e);
       }});
}

}  // namespace

void InstallSystems(Engine& engine, const SystemOptions& options) {
  AddCameraLoader(engine);
  AddInterpolateLoader(engine);
  InstallPhysics(engine);
  InstallVisibility(engine);
  InstallBuildSettings(engine);
  InstallAudio(engine, options);
  InstallJoycon(engine, options);
  InstallOnlineStore(engine);
  InstallScreenSystems(engine, options);
  InstallAdsOverlay(engine);
  InstallShareSheet(engine);
  InstallVibrator(engine);
}

}  // namespace mox
