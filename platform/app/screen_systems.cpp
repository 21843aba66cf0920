#include "platform/app/screen_systems.h"

#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/input/input_bindings.h"
#include "platform/render/animation_library.h"
#include "platform/render/animator_system.h"
#include "platform/render/draw_system.h"
#include "platform/render/font_library.h"
#include "platform/render/screen_settings.h"
#include "platform/render/sprite_library.h"
#include "platform/render/window.h"
#include "platform/ui/ui_data.h"
#include "platform/ui/ui_system.h"

namespace mox {

void InstallScreenSystems(Engine& engine, const SystemOptions& options) {
  Log& log = engine.GetLog();
  const auto& project = engine.Project().raw;
  auto& sprites = engine.AddSystem(std::make_unique<SpriteLibrary>(engine.Options().gameData));
  DataErrors errors = sprites.Errors();
  ScreenSettings settings = ScreenSettings::Parse(project, sprites.GetPalette(), errors);
  InputBindings bindings = InputBindings::Parse(project, errors);
  settings.device.headless = options.headless;
  if (options.width > 0 && options.height > 0) {
    settings.device.width = options.width;
    settings.device.height = options.height;
  }
  auto& window = engine.AddSystem(std::make_unique<Window>(settings.device, settings.targetFrameRate, log));
  sprites.SetDevice(window.Device());
  auto& fonts = engine.AddSystem(std::make_unique<FontLibrary>(settings.fontFamily, window.Device(), log));
  auto& animations = engine.AddSystem(std::make_unique<AnimationLibrary>(engine.Options().gameData, sprites));
  for (auto& e : animations.Errors()) errors.push_back(e);
  for (auto& e : errors) log.Error(e.Text());

  auto& input = engine.AddSystem(std::make_unique<Input>(engine, window, std::move(bindings)));
  auto& animators = engine.AddSystem(std::make_unique<AnimatorSystem>(engine, animations));
  auto& ui = engine.AddSystem(std::make_unique<UiSystem>(engine, window, input, sprites, fonts, settings));
  auto& draw = engine.AddSystem(std::make_unique<DrawSystem>(engine, window, sprites, fonts, ui, settings));
  engine.AddComponentLoader(draw.SpriteLoader());
  engine.AddComponentLoader(draw.TextMeshLoader());
  engine.AddComponentLoader(animators.Loader());
  for (auto& loader : UiLoaders(ui, sprites, engine.Registry())) engine.AddComponentLoader(std::move(loader));
}

DataErrors ScreenDataErrors(Engine& engine) {
  DataErrors errors;
  const SpriteLibrary* sprites = engine.System<SpriteLibrary>();
  if (!sprites) return errors;
  errors = sprites->Errors();
  ScreenSettings::Parse(engine.Project().raw, sprites->GetPalette(), errors);
  InputBindings::Parse(engine.Project().raw, errors);
  if (const AnimationLibrary* a = engine.System<AnimationLibrary>())
    for (auto& e : a->Errors()) errors.push_back(e);
  return errors;
}

}  // namespace mox
