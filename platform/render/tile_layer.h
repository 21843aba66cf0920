#pragma once
// Draws a grid of sprite frames at its entity, one component for many cells that never move on their own
// (a course's ground): the pivot of cell (column, row) sits on the entity's position plus column and row
// times `cellSize` (world units, x right, y up). Each cell is drawn exactly as a SpriteRenderer of that
// frame on an entity at scale 1 with no rotation would be; the entity's rotation and scale are not applied.
// Only the cells whose frame overlaps a camera's view are drawn. The colour, sorting layer and order are
// the layer's, shared by all its cells. Code makes one with `AddComponent<TileLayer>(drawSystem, entity)`;
// cells changed at any time are drawn so from the next frame. Main thread.
#include <cstdint>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/render/sprite.h"

namespace mox {

class TileLayer : public Renderer {
 public:
  TileLayer(DrawSystem& system, Entity& entity);

  // Empties the grid and makes it COLUMNS x ROWS cells.
  void Resize(int columns, int rows);
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  // An empty sprite empties the cell; a cell outside the grid is ignored.
  void SetCell(int column, int row, const Sprite& sprite);
  // Empty outside the grid.
  Sprite Cell(int column, int row) const;

  Vec2 cellSize{1, 1};

  // The cells drawn by the last Draw: for the last camera whose view the layer's box overlapped.
  int CellsDrawn() const { return drawn_; }

  bool Bounds(WorldBox& box) const override;
  void Draw(DrawContext& context) override;

 private:
  // How far the frames of the palette reach from their pivots: left, right, down and up, in world units.
  struct Reach {
    float left = 0, right = 0, down = 0, up = 0;
  };
  // The occupied columns and rows, found again after a change.
  struct Span {
    int column0 = 0, column1 = -1, row0 = 0, row1 = -1;
  };
  const Span& Occupied() const;

  int columns_ = 0;
  int rows_ = 0;
  std::vector<Sprite> palette_{Sprite{}};  // the frames in use; 0 is the empty cell
  std::vector<uint16_t> cells_;            // palette indices, row after row from row 0
  Reach reach_;
  mutable Span span_;
  mutable bool spanStale_ = false;
  int drawn_ = 0;
};

}  // namespace mox
