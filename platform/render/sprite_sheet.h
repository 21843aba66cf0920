#pragma once
// One picture file of data/sprites/: frames of one size drawn as rows of palette characters, with a pivot
// and a pixel density. Parsed once at start-up; immutable afterwards, so any thread may read it. The file
// format is described in docs/sprites.md.
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/data_error.h"
#include "platform/base/palette.h"
#include "platform/base/vec2.h"

namespace mox {

struct PixelRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
};

class SpriteSheet {
 public:
  // NAME is the file name without ".txt"; FILE names the file in errors.
  static std::optional<SpriteSheet> Parse(const std::string& name, std::istream& in, const Palette& palette,
                                          const std::string& file, DataErrors& errors);

  const std::string& Name() const { return name_; }
  int FrameWidth() const { return width_; }
  int FrameHeight() const { return height_; }
  // Fraction of the frame (0..1 from the left, 0..1 from the bottom) that sits on the entity's position.
  Vec2 Pivot() const { return pivot_; }
  float PixelsPerUnit() const { return pixelsPerUnit_; }
  int FrameCount() const { return int(frameNames_.size()); }
  const std::string& FrameName(int frame) const { return frameNames_[size_t(frame)]; }
  int FindFrame(const std::string& frameName) const;  // -1 when missing

  // All frames side by side in rows of straight-alpha RGBA bytes, top row first.
  int AtlasWidth() const { return atlasWidth_; }
  int AtlasHeight() const { return atlasHeight_; }
  const std::vector<uint8_t>& AtlasRgba() const { return atlas_; }
  PixelRect FrameRect(int frame) const;

 private:
  static constexpr int kFramesPerRow = 16;
  std::string name_;
  int width_ = 0;
  int height_ = 0;
  Vec2 pivot_{0.5f, 0.5f};
  float pixelsPerUnit_ = 16;
  std::vector<std::string> frameNames_;
  int atlasWidth_ = 0;
  int atlasHeight_ = 0;
  std::vector<uint8_t> atlas_;
};

}  // namespace mox
