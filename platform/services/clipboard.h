#pragma once
// The system clipboard, given text. Through SDL, which reaches the clipboard only while its video subsystem
// runs (the window opens it); without it the text is not copied and the log says so. Main thread.
#include <memory>
#include <optional>
#include <string>

#include "platform/base/log.h"

namespace mox {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // True when the clipboard now holds TEXT (UTF-8).
  virtual bool SetText(const std::string& text) = 0;
  // The text the clipboard holds (UTF-8); nothing when it holds none or cannot be read.
  virtual std::optional<std::string> GetText() = 0;

  // The clipboard of the platform the game was built for. LOG must outlive it.
  static std::unique_ptr<Clipboard> ForThisPlatform(Log& log);
};

class SdlClipboard : public Clipboard {
 public:
  explicit SdlClipboard(Log& log) : log_(log) {}
  bool SetText(const std::string& text) override;
  std::optional<std::string> GetText() override;

 private:
  Log& log_;
};

}  // namespace mox
