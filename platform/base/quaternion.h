#pragma once
// Rotations written as quaternions (x, y, z, w), as scene data gives extra rotations for shots. The
// engine's transforms turn about the depth (z) axis only, in degrees counter-clockwise; these compose such
// a turn with a quaternion the way a full 3D rotation would, and read back the turn about z.
namespace mox {

struct Quaternion {
  float x = 0;
  float y = 0;
  float z = 0;
  float w = 1;

  static Quaternion AboutZ(float degrees);
  // This rotation after O (O applied first, in this one's frame): the Hamilton product.
  Quaternion operator*(const Quaternion& o) const;
  // Scaled to unit length; the identity for a quaternion of length 0.
  Quaternion Normalized() const;
  // The turn about z that this rotation gives the x axis, in degrees, in (-180, 180].
  float ZDegrees() const;
};

// The turn about z of AboutZ(Z_DEGREES) × Q: a shooter turned Z_DEGREES that adds the extra rotation Q to
// its shot. For a Q about z alone this is the sum of the angles, brought into (-180, 180].
float ComposeZ(float zDegrees, const Quaternion& q);

}  // namespace mox
