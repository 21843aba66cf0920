#include "platform/physics/seam_guard.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace mox {

namespace {

// Block edges are whole or simple fractional units: coordinates closer than this are the same line.
constexpr float kSame = 1e-3f;
// A contact normal this close to an axis pushes along that axis.
constexpr float kAxis = 0.999f;
// A body's bottom this close to a box's top (its top to the box's bottom) is level with it: a little
// more than the two shapes' skins, which keep a standing body that far above its floor.
constexpr float kLevel = 0.02f;

}  // namespace

uint64_t SeamGuard::LineKey(int layer, Side side, float c) {
  const int64_t q = std::llround(double(c) / kSame);
  return uint64_t(layer & 31) << 58 | uint64_t(side) << 56 | (uint64_t(q) & 0x00FFFFFFFFFFFFFFull);
}

void SeamGuard::Faces(b2Fixture* f, const Box& b, bool add) {
  struct Edge {
    Side side;
    float c, lo, hi;
  };
  const Edge edges[4] = {{kRight, b.max[0], b.min[1], b.max[1]},
                         {kLeft, b.min[0], b.min[1], b.max[1]},
                         {kTop, b.max[1], b.min[0], b.max[0]},
                         {kBottom, b.min[1], b.min[0], b.max[0]}};
  for (const Edge& e : edges) {
    const uint64_t key = LineKey(b.layer, e.side, e.c);
    if (add) {
      lines_[key].push_back({e.lo, e.hi, f});
      continue;
    }
    auto it = lines_.find(key);
    if (it == lines_.end()) continue;
    std::erase_if(it->second, [f](const Face& face) { return face.fixture == f; });
    if (it->second.empty()) lines_.erase(it);
  }
}

void SeamGuard::MarkNeighbours(const Box& b) {
  auto mark = [&](Side opposite, float c, float lo, float hi) {
    auto it = lines_.find(LineKey(b.layer, opposite, c));
    if (it == lines_.end()) return;
    for (const Face& face : it->second)
      if (face.hi > lo + kSame && face.lo < hi - kSame) dirty_.insert(face.fixture);
  };
  mark(kLeft, b.max[0], b.min[1], b.max[1]);
  mark(kRight, b.min[0], b.min[1], b.max[1]);
  mark(kBottom, b.max[1], b.min[0], b.max[0]);
  mark(kTop, b.min[1], b.min[0], b.max[0]);
}

uint8_t SeamGuard::Covered(b2Fixture* f, const Box& b) const {
  auto covered = [&](Side opposite, float c, float lo, float hi) {
    auto it = lines_.find(LineKey(b.layer, opposite, c));
    if (it == lines_.end()) return false;
    std::vector<std::pair<float, float>> spans;
    for (const Face& face : it->second)
      if (face.fixture != f && face.hi > lo + kSame && face.lo < hi - kSame)
        spans.push_back({face.lo, face.hi});
    std::sort(spans.begin(), spans.end());
    float reached = lo;
    for (auto& [a, z] : spans) {
      if (a > reached + kSame) return false;
      reached = std::max(reached, z);
    }
    return reached >= hi - kSame;
  };
  uint8_t mask = 0;
  if (covered(kLeft, b.max[0], b.min[1], b.max[1])) mask |= 1 << kRight;
  if (covered(kRight, b.min[0], b.min[1], b.max[1])) mask |= 1 << kLeft;
  if (covered(kBottom, b.max[1], b.min[0], b.max[0])) mask |= 1 << kTop;
  if (covered(kTop, b.min[1], b.min[0], b.max[0])) mask |= 1 << kBottom;
  return mask;
}

bool SeamGuard::AxisBox(b2Fixture* f, Box& b) {
  if (f->IsSensor() || f->GetShape()->GetType() != b2Shape::e_polygon) return false;
  const auto* polygon = static_cast<const b2PolygonShape*>(f->GetShape());
  if (polygon->m_count != 4) return false;
  const b2Transform& xf = f->GetBody()->GetTransform();
  b2Vec2 v[4];
  for (int i = 0; i < 4; ++i) v[i] = b2Mul(xf, polygon->m_vertices[i]);
  for (int i = 0; i < 4; ++i) {
    const b2Vec2 d = v[(i + 1) % 4] - v[i];
    if (std::abs(d.x) > kSame && std::abs(d.y) > kSame) return false;  // turned: not a grid block
  }
  b.min[0] = b.max[0] = v[0].x;
  b.min[1] = b.max[1] = v[0].y;
  for (const b2Vec2& p : v) {
    b.min[0] = std::min(b.min[0], p.x);
    b.min[1] = std::min(b.min[1], p.y);
    b.max[0] = std::max(b.max[0], p.x);
    b.max[1] = std::max(b.max[1], p.y);
  }
  return true;
}

void SeamGuard::Add(b2Fixture* f, int layer) {
  Remove(f);
  if (f->GetBody()->GetType() != b2_staticBody || !f->GetBody()->IsEnabled()) return;
  Box b{{0, 0}, {0, 0}, layer};
  if (!AxisBox(f, b)) return;
  boxes_.emplace(f, b);
  Faces(f, b, true);
  MarkNeighbours(b);
  dirty_.insert(f);
}

void SeamGuard::Remove(b2Fixture* f) {
  auto it = boxes_.find(f);
  if (it == boxes_.end()) return;
  const Box b = it->second;
  boxes_.erase(it);
  dirty_.erase(f);
  Faces(f, b, false);
  MarkNeighbours(b);
}

void SeamGuard::Refresh() {
  for (b2Fixture* f : dirty_)
    if (auto it = boxes_.find(f); it != boxes_.end()) it->second.covered = Covered(f, it->second);
  dirty_.clear();
}

bool SeamGuard::Grazes(b2Contact* contact, int k) {
  b2Fixture* block = k == 0 ? contact->GetFixtureA() : contact->GetFixtureB();
  b2Fixture* other = k == 0 ? contact->GetFixtureB() : contact->GetFixtureA();
  if (block->GetBody()->GetType() == b2_dynamicBody || other->GetBody()->GetType() != b2_dynamicBody)
    return false;
  Box b{};
  if (!AxisBox(block, b)) return false;
  b2AABB reach;
  other->GetShape()->ComputeAABB(&reach, other->GetBody()->GetTransform(), 0);
  if (reach.lowerBound.y < b.max[1] - kLevel && reach.upperBound.y > b.min[1] + kLevel) return false;
  b2WorldManifold m;
  contact->GetWorldManifold(&m);
  return std::abs(m.normal.x) > kAxis;
}

void SeamGuard::PreSolve(b2Contact* contact) const {
  for (int k = 0; k < 2; ++k) {
    if (Grazes(contact, k)) {
      contact->SetEnabled(false);
      return;
    }
    b2Fixture* block = k == 0 ? contact->GetFixtureA() : contact->GetFixtureB();
    auto it = boxes_.find(block);
    if (it == boxes_.end() || !it->second.covered) continue;
    b2WorldManifold m;
    contact->GetWorldManifold(&m);
    // The manifold's normal points from A to B: out of the block towards the other.
    const b2Vec2 out = k == 0 ? m.normal : -m.normal;
    int side = -1;
    if (out.x > kAxis) side = kRight;
    if (out.x < -kAxis) side = kLeft;
    if (out.y > kAxis) side = kTop;
    if (out.y < -kAxis) side = kBottom;
    if (side >= 0 && (it->second.covered >> side & 1)) {
      contact->SetEnabled(false);
      return;
    }
  }
}

}  // namespace mox
