#include "platform/services/clipboard.h"

#include <SDL2/SDL.h>

namespace mox {

std::unique_ptr<Clipboard> Clipboard::ForThisPlatform(Log& log) {
  return std::make_unique<SdlClipboard>(log);
}

bool SdlClipboard::SetText(const std::string& text) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    log_.Error("clipboard: SDL's video is not running, so the text was not copied");
    return false;
  }
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    log_.Error(std::string("clipboard: the text was not copied (") + SDL_GetError() + ")");
    return false;
  }
  return true;
}

std::optional<std::string> SdlClipboard::GetText() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    log_.Error("clipboard: SDL's video is not running, so the clipboard cannot be read");
    return std::nullopt;
  }
  if (!SDL_HasClipboardText()) return std::nullopt;
  char* text = SDL_GetClipboardText();
  if (!text) return std::nullopt;
  std::string copy = text;
  SDL_free(text);
  return copy;
}

}  // namespace mox
