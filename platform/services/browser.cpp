#include "platform/services/browser.h"

#include <SDL2/SDL.h>

namespace mox {

namespace {

bool Refused(Log& log, const std::string& link) {
  if (IsWebLink(link)) return false;
  log.Error("browser: refused a link that is not a web link (" + std::to_string(link.size()) + " bytes)");
  return true;
}

}  // namespace

bool IsWebLink(const std::string& link) {
  if (link.size() > kMaxLinkLength) return false;
  size_t rest = 0;
  if (link.starts_with("https://"))
    rest = 8;
  else if (link.starts_with("http://"))
    rest = 7;
  else
    return false;
  if (link.size() == rest) return false;
  for (unsigned char c : link)
    if (c <= ' ' || c >= 0x7f) return false;
  return true;
}

std::unique_ptr<Browser> Browser::ForThisPlatform(Log& log, bool headless) {
  if (headless) return std::make_unique<LogBrowser>(log);
  return std::make_unique<SdlBrowser>(log);
}

bool SdlBrowser::Open(const std::string& link) {
  if (Refused(log_, link)) return false;
  if (SDL_OpenURL(link.c_str()) != 0) {
    log_.Error(std::string("browser: could not open ") + link + " (" + SDL_GetError() + ")");
    return false;
  }
  log_.Info("browser: opened " + link);
  return true;
}

bool LogBrowser::Open(const std::string& link) {
  if (Refused(log_, link)) return false;
  log_.Info("browser: would open " + link + " (no browser in a headless run)");
  return true;
}

}  // namespace mox
