#pragma once
// Text pictures through SDL_ttf, in the one font the game uses: the family named in the project settings,
// looked up through fontconfig, or else whatever fontconfig offers for Japanese. The font is looked up on
// the first text drawn. Pictures are cached by text, size, wrap width and alignment and dropped once they
// have not been drawn for two frames. Main thread.
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/engine/engine_system.h"

struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace mox {

class Log;
class RenderDevice;

enum class TextAlign { Left, Centre, Right };

struct TextImage {
  SDL_Texture* texture = nullptr;  // white text on transparent; tint it with the texture colour
  int width = 0;
  int height = 0;
};

class FontLibrary : public EngineSystem {
 public:
  FontLibrary(std::string family, std::shared_ptr<RenderDevice> device, Log& log);
  ~FontLibrary() override;

  // TEXT (UTF-8; "\n" breaks lines) at PIXEL_SIZE, broken into lines no wider than WRAP_WIDTH pixels
  // (0: only at "\n"), lines aligned by ALIGN. An empty image for empty text or when no font was found.
  TextImage Text(const std::string& text, int pixelSize, int wrapWidth, TextAlign align);
  // Height of one line at PIXEL_SIZE.
  int LineHeight(int pixelSize);
  // The font file in use; empty until the first text, or when none was found.
  const std::string& FontFile() const { return fontFile_; }
  // Frees the pictures that went unused; the drawing system calls it after each frame.
  void EndFrame();

 private:
  TTF_Font* Font(int pixelSize);
  void FindFont();

  using Key = std::tuple<std::string, int, int, TextAlign>;
  struct Cached {
    TextImage image;
    long lastUsed;
  };
  std::string family_;
  std::shared_ptr<RenderDevice> device_;
  Log& log_;
  bool looked_ = false;
  bool ttfUp_ = false;
  std::string fontFile_;
  std::map<int, TTF_Font*> fonts_;
  std::map<Key, Cached> cache_;
  long frame_ = 0;
};

}  // namespace mox
