#include "platform/physics/tile_blocks.h"

#include <algorithm>

#include "platform/engine/engine.h"

namespace mox {

TileBlocks::TileBlocks(const std::vector<std::string>& rows, std::map<char, TileKind> kinds, float cellSize)
    : cellSize_(cellSize), kinds_(std::move(kinds)) {
  height_ = int(rows.size());
  for (auto& r : rows) width_ = std::max(width_, int(r.size()));
  cells_.assign(size_t(width_) * height_, ' ');
  entity_.assign(cells_.size(), 0);
  for (int i = 0; i < height_; ++i) {
    const int y = height_ - 1 - i;
    for (int x = 0; x < int(rows[i].size()); ++x) {
      const char c = rows[i][x];
      cells_[x + y * width_] = (c == '.' || !kinds_.count(c)) ? ' ' : c;
    }
  }
}

char TileBlocks::Cell(int x, int y) const {
  return Inside(x, y) ? cells_[x + y * width_] : ' ';
}

Entity* TileBlocks::CellEntity(int x, int y) const {
  if (!Inside(x, y) || !owner_ || !entity_[x + y * width_]) return nullptr;
  return owner_->GetEngine().FindEntity(entity_[x + y * width_]);
}

void TileBlocks::Populate(Entity& owner) {
  owner_ = &owner;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) SpawnCell(x, y);
  dirty_ = true;
}

void TileBlocks::SpawnCell(int x, int y) {
  const size_t i = x + y * width_;
  entity_[i] = 0;
  auto kind = kinds_.find(cells_[i]);
  if (kind == kinds_.end() || kind->second.templateName.empty()) return;
  Entity* cell = owner_->GetEngine().Spawn(kind->second.templateName,
                                           owner_->TransformPoint(CellCentre(x, y)), owner_->Rotation());
  if (!cell) return;
  cell->SetParent(owner_);
  cell->SetName(std::to_string(x) + "," + std::to_string(y));
  entity_[i] = cell->Id();
}

void TileBlocks::SetCell(int x, int y, char kind) {
  if (!Inside(x, y)) return;
  const size_t i = x + y * width_;
  if (Entity* old = CellEntity(x, y)) old->GetEngine().Destroy(*old);
  cells_[i] = (kind == '.' || !kinds_.count(kind)) ? ' ' : kind;
  if (owner_) SpawnCell(x, y);
  dirty_ = true;
}

bool TileBlocks::Solid(int x, int y) const {
  auto kind = kinds_.find(Cell(x, y));
  if (kind == kinds_.end() || !kind->second.solid) return false;
  if (!entity_[x + y * width_]) return true;
  const Entity* cell = CellEntity(x, y);
  return cell && !cell->IsDestroyed() && cell->ActiveSelf() && cell->Parent() == owner_;
}

std::vector<uint8_t> TileBlocks::SolidCells() const {
  std::vector<uint8_t> solid(cells_.size(), 0);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) solid[x + y * width_] = Solid(x, y);
  return solid;
}

}  // namespace mox
