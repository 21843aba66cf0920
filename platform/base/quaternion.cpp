#include "platform/base/quaternion.h"

#include <cmath>

namespace mox {

namespace {
constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;
}  // namespace

Quaternion Quaternion::AboutZ(float degrees) {
  const float half = degrees * kRadiansPerDegree / 2;
  return {0, 0, std::sin(half), std::cos(half)};
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Quaternion Quaternion::Normalized() const {
  const float n = std::sqrt(x * x + y * y + z * z + w * w);
  if (!(n > 0)) return {};
  return {x / n, y / n, z / n, w / n};
}

float Quaternion::ZDegrees() const {
  const Quaternion q = Normalized();
  // The x axis (1, 0, 0) rotated by q, projected on the plane of the screen.
  const float rx = 1 - 2 * (q.y * q.y + q.z * q.z);
  const float ry = 2 * (q.x * q.y + q.w * q.z);
  const float degrees = std::atan2(ry, rx) / kRadiansPerDegree;
  return degrees <= -180 ? degrees + 360 : degrees;
}

float ComposeZ(float zDegrees, const Quaternion& q) {
  return (Quaternion::AboutZ(zDegrees) * q.Normalized()).ZDegrees();
}

}  // namespace mox
