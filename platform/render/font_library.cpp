#include "platform/render/font_library.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>

#include "platform/base/log.h"
#include "platform/render/render_device.h"

namespace mox {

namespace {

// The first character the font must have: a font without kana cannot show the game's texts.
constexpr FcChar32 kKanaA = 0x3042;

std::string MatchFile(FcConfig* config, const std::string& pattern) {
  FcPattern* p = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
  if (!p) return {};
  FcConfigSubstitute(config, p, FcMatchPattern);
  FcDefaultSubstitute(p);
  FcResult result;
  FcPattern* match = FcFontMatch(config, p, &result);
  std::string file;
  if (match) {
    FcChar8* path = nullptr;
    FcCharSet* chars = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
        FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch && FcCharSetHasChar(chars, kKanaA))
      file = reinterpret_cast<const char*>(path);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(p);
  return file;
}

}  // namespace

FontLibrary::FontLibrary(std::string family, std::shared_ptr<RenderDevice> device, Log& log)
    : family_(std::move(family)), device_(std::move(device)), log_(log) {}

FontLibrary::~FontLibrary() {
  for (auto& [key, c] : cache_)
    if (c.image.texture) SDL_DestroyTexture(c.image.texture);
  for (auto& [size, font] : fonts_) TTF_CloseFont(font);
  if (ttfUp_) TTF_Quit();
}

void FontLibrary::FindFont() {
  looked_ = true;
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) {
    log_.Error("fontconfig could not start; no text will be drawn");
    return;
  }
  fontFile_ = MatchFile(config, family_ + ":lang=ja");
  if (fontFile_.empty()) fontFile_ = MatchFile(config, ":lang=ja");
  FcConfigDestroy(config);
  if (fontFile_.empty()) {
    log_.Error("no font that can show Japanese was found (install fonts-vlgothic); no text will be drawn");
    return;
  }
  if (TTF_Init() != 0) {
    log_.Error(std::string("SDL_ttf could not start: ") + TTF_GetError());
    fontFile_.clear();
    return;
  }
  ttfUp_ = true;
}

TTF_Font* FontLibrary::Font(int pixelSize) {
  if (!looked_) FindFont();
  if (fontFile_.empty()) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, 512);
  auto& font = fonts_[pixelSize];
  if (!font) {
    font = TTF_OpenFont(fontFile_.c_str(), pixelSize);
    if (!font) log_.Error("cannot open " + fontFile_ + ": " + TTF_GetError());
  }
  return font;
}

int FontLibrary::LineHeight(int pixelSize) {
  TTF_Font* f = Font(pixelSize);
  return f ? TTF_FontLineSkip(f) : pixelSize;
}

TextImage FontLibrary::Text(const std::string& text, int pixelSize, int wrapWidth, TextAlign align) {
  if (text.empty()) return {};
  Key key{text, pixelSize, std::max(0, wrapWidth), align};
  if (auto it = cache_.find(key); it != cache_.end()) {
    it->second.lastUsed = frame_;
    return it->second.image;
  }
  TextImage image;
  if (TTF_Font* font = Font(pixelSize)) {
    TTF_SetFontWrappedAlign(font, align == TextAlign::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == TextAlign::Centre ? TTF_WRAPPED_ALIGN_CENTER
                                                               : TTF_WRAPPED_ALIGN_RIGHT);
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                    Uint32(std::max(0, wrapWidth)));
    if (s) {
      image.texture = SDL_CreateTextureFromSurface(device_->Renderer(), s);
      image.width = s->w;
      image.height = s->h;
      SDL_FreeSurface(s);
      if (image.texture) SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
    }
  }
  cache_[key] = {image, frame_};
  return image;
}

void FontLibrary::EndFrame() {
  ++frame_;
  std::erase_if(cache_, [&](auto& entry) {
    if (frame_ - entry.second.lastUsed <= 2) return false;
    if (entry.second.image.texture) SDL_DestroyTexture(entry.second.image.texture);
    return true;
  });
}

}  // namespace mox
