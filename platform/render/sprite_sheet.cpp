#include "platform/render/sprite_sheet.h"

#include <algorithm>
#include <sstream>

namespace mox {

namespace {

bool ReadNumber(std::istringstream& words, float& out) {
  std::string w;
  if (!(words >> w)) return false;
  try {
    size_t used = 0;
    out = std::stof(w, &used);
    return used == w.size();
  } catch (...) {
    return false;
  }
}

}  // namespace

std::optional<SpriteSheet> SpriteSheet::Parse(const std::string& name, std::istream& in,
                                              const Palette& palette, const std::string& file,
                                              DataErrors& errors) {
  SpriteSheet s;
  s.name_ = name;
  const size_t errorsBefore = errors.size();
  std::vector<std::vector<std::string>> frames;  // rows per frame
  std::vector<int> frameLines;
  std::string line;
  int number = 0;
  auto fail = [&](const std::string& message) {
    errors.push_back({file, "line " + std::to_string(number), message});
  };
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (word == "size") {
      float w = 0, h = 0;
      if (!ReadNumber(words, w) || !ReadNumber(words, h) || w < 1 || h < 1 || w > 1024 || h > 1024 ||
          w != float(int(w)) || h != float(int(h)))
        fail("expected \"size WIDTH HEIGHT\" in whole pixels, 1 to 1024");
      else if (!frames.empty())
        fail("size must come before the first frame");
      else {
        s.width_ = int(w);
        s.height_ = int(h);
      }
    } else if (word == "pivot") {
      if (!ReadNumber(words, s.pivot_.x) || !ReadNumber(words, s.pivot_.y))
        fail("expected \"pivot X Y\" (0..1)");
    } else if (word == "ppu") {
      if (!ReadNumber(words, s.pixelsPerUnit_) || !(s.pixelsPerUnit_ > 0))
        fail("expected \"ppu PIXELS\" (> 0)");
    } else if (word == "frame") {
      std::string frameName, extra;
      words >> frameName >> extra;
      if (frameName.empty() || !extra.empty())
        fail("expected \"frame NAME\" (one word)");
      else if (std::find(s.frameNames_.begin(), s.frameNames_.end(), frameName) != s.frameNames_.end())
        fail("frame \"" + frameName + "\" is defined twice");
      else if (s.width_ == 0)
        fail("size must come before the first frame");
      s.frameNames_.push_back(frameName);
      frames.emplace_back();
      frameLines.push_back(number);
    } else if (!frames.empty() && int(frames.back().size()) < s.height_) {
      if (int(line.size()) != s.width_) {
        fail("a row of frame \"" + s.frameNames_.back() + "\" must be " + std::to_string(s.width_) +
             " characters, not " + std::to_string(line.size()));
        line.resize(size_t(s.width_), Palette::kTransparent);
      }
      for (char c : line)
        if (!palette.ByKey(c)) {
          fail(std::string("'") + c + "' is not a palette character");
          break;
        }
      frames.back().push_back(line);
    } else {
      fail("unexpected line \"" + line + "\" (a row outside a frame, or one row too many)");
    }
  }
  if (s.width_ == 0) errors.push_back({file, "", "no \"size WIDTH HEIGHT\" line"});
  if (frames.empty()) errors.push_back({file, "", "no frames"});
  for (size_t i = 0; i < frames.size(); ++i)
    if (int(frames[i].size()) != s.height_)
      errors.push_back({file, "line " + std::to_string(frameLines[i]),
                        "frame \"" + s.frameNames_[i] + "\" has " + std::to_string(frames[i].size()) +
                            " rows, not " + std::to_string(s.height_)});
  if (s.pivot_.x < 0 || s.pivot_.x > 1 || s.pivot_.y < 0 || s.pivot_.y > 1)
    errors.push_back({file, "", "the pivot must lie within the frame (0..1)"});
  if (errors.size() != errorsBefore) return std::nullopt;

  const int columns = std::min(kFramesPerRow, s.FrameCount());
  const int rows = (s.FrameCount() + kFramesPerRow - 1) / kFramesPerRow;
  s.atlasWidth_ = columns * s.width_;
  s.atlasHeight_ = rows * s.height_;
  s.atlas_.assign(size_t(s.atlasWidth_) * size_t(s.atlasHeight_) * 4, 0);
  for (int f = 0; f < s.FrameCount(); ++f) {
    const PixelRect r = s.FrameRect(f);
    for (int y = 0; y < s.height_; ++y)
      for (int x = 0; x < s.width_; ++x) {
        const Colour c = *palette.ByKey(frames[size_t(f)][size_t(y)][size_t(x)]);
        uint8_t* p = &s.atlas_[(size_t(r.y + y) * size_t(s.atlasWidth_) + size_t(r.x + x)) * 4];
        p[0] = c.R8();
        p[1] = c.G8();
        p[2] = c.B8();
        p[3] = c.A8();
      }
  }
  return s;
}

int SpriteSheet::FindFrame(const std::string& frameName) const {
  auto it = std::find(frameNames_.begin(), frameNames_.end(), frameName);
  return it == frameNames_.end() ? -1 : int(it - frameNames_.begin());
}

PixelRect SpriteSheet::FrameRect(int frame) const {
  return {(frame % kFramesPerRow) * width_, (frame / kFramesPerRow) * height_, width_, height_};
}

}  // namespace mox
