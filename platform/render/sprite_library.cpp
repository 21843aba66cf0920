#include "platform/render/sprite_library.h"

#include <SDL.h>

#include <algorithm>
#include <sstream>

#include "platform/base/data_file.h"
#include "platform/render/render_device.h"

namespace mox {

SpriteLibrary::SpriteLibrary(const std::filesystem::path& dataDir) {
  std::error_code ec;
  // A data folder without pictures (some tests use one) needs no palette either.
  if (std::filesystem::exists(dataDir / "palette.txt", ec) ||
      std::filesystem::exists(dataDir / "sprites", ec))
    palette_ = Palette::Load(dataDir / "palette.txt", errors_);
  std::vector<std::filesystem::path> files;
  for (auto& entry : std::filesystem::directory_iterator(dataDir / "sprites", ec))
    if (entry.path().extension() == ".txt") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (auto& f : files) {
    const std::string name = f.stem().string();
    const std::string shown = "sprites/" + f.filename().string();
    const auto text = ReadDataFile(f, shown, errors_);
    if (!text) continue;
    std::istringstream in(*text);
    auto sheet = SpriteSheet::Parse(name, in, palette_, shown, errors_);
    if (sheet) sheets_[name] = std::make_unique<SpriteSheet>(std::move(*sheet));
  }
}

SpriteLibrary::~SpriteLibrary() {
  for (auto& [sheet, texture] : textures_) SDL_DestroyTexture(texture);
}

std::optional<Sprite> SpriteLibrary::Find(const std::string& name) const {
  const size_t colon = name.find(':');
  const SpriteSheet* sheet = Sheet(name.substr(0, colon));
  if (!sheet) return std::nullopt;
  if (colon == std::string::npos) return Sprite{sheet, 0};
  const int frame = sheet->FindFrame(name.substr(colon + 1));
  if (frame < 0) return std::nullopt;
  return Sprite{sheet, frame};
}

const SpriteSheet* SpriteLibrary::Sheet(const std::string& name) const {
  auto it = sheets_.find(name);
  return it == sheets_.end() ? nullptr : it->second.get();
}

std::vector<std::string> SpriteLibrary::SheetNames() const {
  std::vector<std::string> out;
  for (auto& [name, sheet] : sheets_) out.push_back(name);
  return out;
}

void SpriteLibrary::SetDevice(std::shared_ptr<RenderDevice> device) {
  device_ = std::move(device);
  for (auto& [name, sheet] : sheets_) Texture(*sheet);
}

SDL_Texture* SpriteLibrary::Texture(const SpriteSheet& sheet) {
  if (auto it = textures_.find(&sheet); it != textures_.end()) return it->second;
  if (!device_) return nullptr;
  SDL_Texture* t = SDL_CreateTexture(device_->Renderer(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                     sheet.AtlasWidth(), sheet.AtlasHeight());
  if (t) {
    SDL_UpdateTexture(t, nullptr, sheet.AtlasRgba().data(), sheet.AtlasWidth() * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
  }
  textures_[&sheet] = t;
  return t;
}

}  // namespace mox
