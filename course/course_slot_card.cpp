#include "course/course_slot_card.h"

#include "core/save_keys.h"
#include "course/course_string.h"
#include "platform/engine/engine.h"
#include "platform/render/sprite_library.h"
#include "platform/render/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_text.h"

void CourseSlotCard::Start() {
  auto& store = GetEngine().Store();
  if (auto* label = nameLabel ? nameLabel->Component<mox::UiText>() : nullptr)
    label->text = store.GetString(save_keys::MakeName(slot), save_keys::kMakeNameDefault);
  DrawMiniature(store.GetString(save_keys::Make(slot), ""));
}

void CourseSlotCard::DrawMiniature(const std::string& text) {
  mox::Entity* frame = miniature.Get();
  auto* frameRect = frame ? frame->Component<mox::UiRect>() : nullptr;
  auto* sprites = GetEngine().System<mox::SpriteLibrary>();
  if (!frameRect || !sprites || cell.Empty()) return;
  const course::CourseGrid grid = course::ReadCourse(text);
  constexpr int kColumns = course::kWidth / kCellsPerDot;
  constexpr int kRows = course::kCourseRows / kCellsPerDot;
  const mox::Vec2 dot{frameRect->Size().x / kColumns, frameRect->Size().y / kRows};
  // The colour index a dot shows: the first coloured cell of its square.
  const auto shade = [&](int column, int row) {
    for (int dx = 0; dx < kCellsPerDot; ++dx)
      for (int dy = 0; dy < kCellsPerDot; ++dy) {
        const int id = grid.At(column * kCellsPerDot + dx, row * kCellsPerDot + dy);
        if (id > 0 && std::size_t(id) < colours.size() && !colours[std::size_t(id)].empty()) return id;
      }
    return 0;
  };
  const mox::Palette& palette = sprites->GetPalette();
  for (int row = 0; row < kRows; ++row) {
    int column = 0;
    while (column < kColumns) {
      const int id = shade(column, row);
      int end = column + 1;
      while (end < kColumns && shade(end, row) == id) ++end;
      const auto colour = id > 0 ? palette.ByName(colours[std::size_t(id)]) : std::nullopt;
      if (colour) {
        if (mox::Entity* e = GetEngine().Spawn(cell, {0, 0})) {
          e->SetParent(frame, false);
          if (auto* rect = e->Component<mox::UiRect>()) {
            rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
            rect->position = {float(column) * dot.x, float(row) * dot.y};
            rect->SetSize({float(end - column) * dot.x, dot.y});
          }
          if (auto* image = e->Component<mox::UiImage>()) image->colour = *colour;
          ++dots_;
        }
      }
      column = end;
    }
  }
}
