#pragma once
// The palette and every sprite sheet of data/sprites/, read and turned into textures once when the engine
// starts (before any frame, so no frame waits on disk). Lookups by name are safe from any thread (scene
// planning runs on a worker); textures are for the main thread.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/data_error.h"
#include "platform/base/palette.h"
#include "platform/engine/engine_system.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_sheet.h"

struct SDL_Texture;

namespace mox {

class RenderDevice;

class SpriteLibrary : public EngineSystem {
 public:
  // Reads DATA_DIR/palette.txt and DATA_DIR/sprites/*.txt; problems are kept in Errors().
  explicit SpriteLibrary(const std::filesystem::path& dataDir);
  ~SpriteLibrary() override;

  const Palette& GetPalette() const { return palette_; }
  const DataErrors& Errors() const { return errors_; }
  // "Sheet" (its first frame) or "Sheet:frame"; nullopt when there is no such sheet or frame.
  std::optional<Sprite> Find(const std::string& name) const;
  const SpriteSheet* Sheet(const std::string& name) const;
  std::vector<std::string> SheetNames() const;

  // Main thread: makes every sheet's texture on DEVICE, before the first frame.
  void SetDevice(std::shared_ptr<RenderDevice> device);
  SDL_Texture* Texture(const SpriteSheet& sheet);

 private:
  Palette palette_;
  DataErrors errors_;
  std::map<std::string, std::unique_ptr<SpriteSheet>> sheets_;
  std::shared_ptr<RenderDevice> device_;
  std::map<const SpriteSheet*, SDL_Texture*> textures_;
};

}  // namespace mox
