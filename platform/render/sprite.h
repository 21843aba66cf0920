#pragma once
// A handle to one frame of a sprite sheet. Sheets live in the SpriteLibrary for the engine's lifetime, so a
// Sprite may be copied and kept freely. Data names a sprite "Sheet" (its first frame) or "Sheet:frame".
#include <string>

#include "platform/base/vec2.h"
#include "platform/render/sprite_sheet.h"

namespace mox {

struct Sprite {
  const SpriteSheet* sheet = nullptr;
  int frame = 0;

  explicit operator bool() const { return sheet != nullptr; }
  bool operator==(const Sprite&) const = default;
  // Size of the frame in world units at scale 1.
  Vec2 Size() const {
    return sheet ? Vec2{sheet->FrameWidth() / sheet->PixelsPerUnit(),
                        sheet->FrameHeight() / sheet->PixelsPerUnit()}
                 : Vec2{};
  }
  Vec2 Pivot() const { return sheet ? sheet->Pivot() : Vec2{0.5f, 0.5f}; }
  std::string Name() const { return sheet ? sheet->Name() + ":" + sheet->FrameName(frame) : std::string(); }
};

}  // namespace mox
