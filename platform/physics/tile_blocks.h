#pragma once
// A block of tiles on an entity (data key "tiles"): rows of characters, each character a kind of cell.
// Solid cells become collision boxes of the entity itself, on its layer; on the layers that the project
// merges ("tileMergeLayers"), runs of solid cells become a few large boxes, so that nothing catches on
// the seams between cells. A kind with a template also gives each of its cells an entity of its own: a
// child of the block, named "x,y" after its cell, which can be found, destroyed or deactivated one by
// one. While such a cell is solid, destroying or deactivating its entity opens the cell at the next
// physics step. Cell (x, y) counts columns from the left and rows from the bottom; its centre is at
// (x, y) × cellSize in the block's local space. Main thread only.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/base/vec2.h"
#include "platform/engine/component.h"
#include "platform/engine/entity_ref.h"

namespace mox {

class Entity;

struct TileKind {
  bool solid = true;         // part of the block's collision
  std::string templateName;  // when set, every cell of this kind gets an entity from this template
};

class TileBlocks : public Component {
 public:
  // ROWS are written top row first, as a level is drawn; ' ' and '.' are empty cells. Every other
  // character must be a key of KINDS.
  TileBlocks(const std::vector<std::string>& rows, std::map<char, TileKind> kinds, float cellSize = 1);

  int Width() const { return width_; }
  int Height() const { return height_; }
  float CellSize() const { return cellSize_; }
  // The kind character of a cell; ' ' when empty or outside the block.
  char Cell(int x, int y) const;
  Vec2 CellCentre(int x, int y) const { return {x * cellSize_, y * cellSize_}; }
  // The cell's own entity, while it exists.
  Entity* CellEntity(int x, int y) const;
  // Puts KIND (' ' to empty it) into a cell inside the block: the cell's old entity is destroyed, the new
  // kind's template spawned, and the collision follows at the next physics step.
  void SetCell(int x, int y, char kind);
  // Solid now: a solid kind whose cell entity, if it has one, is still its active child.
  bool Solid(int x, int y) const;

  // Spawns the cells' entities under OWNER, the entity the block is on. Called once, when attached.
  void Populate(Entity& owner);

 private:
  friend class PhysicsSystem;
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  void SpawnCell(int x, int y);
  std::vector<uint8_t> SolidCells() const;

  int width_ = 0;
  int height_ = 0;
  float cellSize_ = 1;
  std::vector<char> cells_;       // x + y × width, bottom row first
  std::vector<EntityId> entity_;  // 0: the cell has no entity
  std::map<char, TileKind> kinds_;
  Entity* owner_ = nullptr;
  bool dirty_ = true;  // the collision must be rebuilt
};

}  // namespace mox
