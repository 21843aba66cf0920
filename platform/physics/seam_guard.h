#pragma once
// Keeps bodies from catching on the seams between solid blocks that sit side by side. Box2D collides a
// box sliding over a row of separate boxes with each of them, and at the joint between two it may meet the
// next box's side (the corner is just past the joint, less deep than it is into the top) and stop dead.
// This keeps, for every axis-aligned box on a static body, which of its four faces lie against another
// such box on the same layer (covered: nothing can legitimately touch them from outside) and, before Box2D
// solves a contact, switches off the contacts that would push along a covered face. The blocks keep their
// own fixtures, so each still reports its own contacts. Main thread; the physics system tells it about
// every such fixture that appears, moves, changes layer or goes.
// A floor that moves has no neighbours to cover its faces, yet where it stops flush with the ground (a
// train at its platform) the same corner waits at the joint. So a push along x between a moving body and
// any axis-aligned box, static or moving, is switched off too while the body's bottom is level with the
// box's top (or its top with the box's bottom, for a body walking on a ceiling): from there the box's
// side cannot be in the way, only its corner.
#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class b2Contact;
class b2Fixture;

namespace mox {

class SeamGuard {
 public:
  // Notes F, on LAYER, if it is a solid axis-aligned box in the world on an enabled static body (and
  // forgets it otherwise); again whenever any of that changes.
  void Add(b2Fixture* f, int layer);
  void Remove(b2Fixture* f);
  bool Empty() const { return boxes_.empty(); }
  // Brings the covered faces up to date; before the world steps.
  void Refresh();
  // From the contact listener's PreSolve.
  void PreSolve(b2Contact* contact) const;

 private:
  enum Side : uint8_t { kRight = 0, kLeft = 1, kTop = 2, kBottom = 3 };
  struct Box {
    float min[2], max[2];  // world, x and y
    int layer;
    uint8_t covered = 0;  // bit per Side
  };
  struct Face {
    float lo, hi;  // along the line
    b2Fixture* fixture;
  };
  // The faces of one side of boxes on one layer, lying on one line (x = c or y = c).
  static uint64_t LineKey(int layer, Side side, float c);
  // B's world bounds if F is a solid axis-aligned box.
  static bool AxisBox(b2Fixture* f, Box& b);
  // Whether the contact only grazes the corner of fixture K's box (0: A, 1: B) with a dynamic body level
  // with its top or bottom.
  static bool Grazes(b2Contact* contact, int k);
  void Faces(b2Fixture* f, const Box& b, bool add);
  uint8_t Covered(b2Fixture* f, const Box& b) const;
  void MarkNeighbours(const Box& b);

  std::unordered_map<b2Fixture*, Box> boxes_;
  std::unordered_map<uint64_t, std::vector<Face>> lines_;
  std::unordered_set<b2Fixture*> dirty_;
};

}  // namespace mox
