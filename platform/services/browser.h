#pragma once
// The system's web browser, given a link. Only web links are handed on: "http://" or "https://" followed
// by printable ASCII without spaces, at most kMaxLinkLength bytes; anything else is refused and logged, so
// a link from a course or a build setting can never start another program. Main thread.
#include <cstddef>
#include <memory>
#include <string>

#include "platform/base/log.h"

namespace mox {

inline constexpr size_t kMaxLinkLength = 2048;

// True for a link the browser may be given (see above).
bool IsWebLink(const std::string& link);

class Browser {
 public:
  virtual ~Browser() = default;
  // True when the browser was asked to show LINK; false, with a log line, for a link that is not a web
  // link or a browser that could not be asked.
  virtual bool Open(const std::string& link) = 0;

  // The browser of the platform the game was built for; a headless run gets one that only logs, so that
  // runs without a screen never start programs on the machine. LOG must outlive it.
  static std::unique_ptr<Browser> ForThisPlatform(Log& log, bool headless);
};

// Through SDL_OpenURL, which hands the link to the desktop's opener.
class SdlBrowser : public Browser {
 public:
  explicit SdlBrowser(Log& log) : log_(log) {}
  bool Open(const std::string& link) override;

 private:
  Log& log_;
};

// Writes the link to the log and opens nothing; a web link counts as opened, as the silent audio output
// counts as playing.
class LogBrowser : public Browser {
 public:
  explicit LogBrowser(Log& log) : log_(log) {}
  bool Open(const std::string& link) override;

 private:
  Log& log_;
};

}  // namespace mox
