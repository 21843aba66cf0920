#pragma once
// A colour with alpha, each channel 0..1 (straight, not premultiplied alpha).
#include <cstdint>

namespace mox {

struct Colour {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  bool operator==(const Colour&) const = default;
  Colour operator*(const Colour& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // Channels as bytes, rounded and clamped.
  uint8_t R8() const { return Byte(r); }
  uint8_t G8() const { return Byte(g); }
  uint8_t B8() const { return Byte(b); }
  uint8_t A8() const { return Byte(a); }
  static Colour FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }

 private:
  static uint8_t Byte(float v) { return uint8_t(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f); }
};

}  // namespace mox
