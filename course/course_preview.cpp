#include "course/course_preview.h"

#include <cstdio>

#include "core/save_keys.h"
#include "core/text_display.h"
#include "course/course_download.h"
#include "platform/engine/engine.h"
#include "platform/render/sprite_library.h"
#include "platform/render/ui_image.h"
#include "platform/ui/ui_rect.h"

namespace {

// Half of what the miniature spans, in interface units (two per cell): its centre sits on the frame's.
constexpr int kHalfWidth = course::kWidth;
constexpr int kHalfHeight = course::kCourseRows;

void Label(const mox::EntityRef& ref, const std::string& text) {
  if (mox::Entity* e = ref.Get()) ShowText(*e, text);
}

}  // namespace

std::string CoursePreview::RateText(int clears, int plays) {
  const double rate = plays == 0 ? 0 : double(clears) / double(plays) * 100;
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.2f", rate);
  return std::string("  クリア率:") + digits + "%";
}

void CoursePreview::OnEnable() {
  if (mox::Entity* cover = loadUI.Get()) cover->SetActive(true);
  StartCoroutine(Build());
}

mox::Task CoursePreview::Build() {
  grid_ = course::CourseGrid();
  auto& engine = GetEngine();
  auto& store = engine.Store();
  DataNumber = store.GetInt(save_keys::kMakeData, 0);
  if (online) ShowOnline();
  Label(CourseName,
        "コース名:" + store.GetString(save_keys::MakeName(DataNumber), save_keys::kMakeNameDefault));
  if (mox::Entity* frame = 枠.Get())
    for (mox::Entity* old : frame->Children()) engine.Destroy(*old);
  const std::string text = store.GetString(save_keys::Make(DataNumber), "");
  const int width = course::ReadingWidth(text);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int x = int(i % std::size_t(width));
    const int y = int(i / std::size_t(width));
    if (course::CourseGrid::Inside(x, y)) {
      const int id = int(static_cast<unsigned char>(text[i])) - course::kCodeOffset;
      grid_.Set(x, y, id);
      if (y != course::kCourseRows) Place(x, y, id);
    }
    if (i % kCellsPerFrame == 0) co_await mox::NextFrame();
  }
  if (mox::Entity* cover = loadUI.Get()) cover->SetActive(false);
}

void CoursePreview::ShowOnline() {
  auto& store = GetEngine().Store();
  const int k = DataNumber - CourseDownload::kFirstSlot;
  Label(CID, "ID:" + store.GetString(save_keys::OnlineCid(k), save_keys::kOnlineCidDefault));
  Label(CName, "コース名:" + store.GetString(save_keys::OnlineCName(k), save_keys::kOnlineCNameDefault));
  Label(UserName, "投稿者名:" + store.GetString(save_keys::OnlineName(k), save_keys::kOnlineNameDefault));
  Label(Star, "☆評価:" + std::to_string(store.GetInt(save_keys::OnlineStar(k), 0)));
  Label(Time, "アップロード:" +
                  store.GetString(save_keys::OnlineUploadTime(k), save_keys::kOnlineUploadTimeDefault));
  Label(CRate,
        RateText(store.GetInt(save_keys::OnlineClear(k), 0), store.GetInt(save_keys::OnlinePlay(k), 0)));
}

void CoursePreview::Place(int x, int y, int id) {
  mox::Entity* frame = 枠.Get();
  if (!frame || id < 0 || std::size_t(id) >= block.size() || block[std::size_t(id)].Empty()) return;
  mox::Entity* cell = GetEngine().Spawn(block[std::size_t(id)], {0, 0});
  if (!cell) return;
  cell->SetParent(frame, false);
  cell->SetName(std::to_string(x) + "," + std::to_string(y));
  if (auto* rect = cell->Component<mox::UiRect>()) {
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->pivot = {0, 0};
    rect->position = {float(2 * x - kHalfWidth), float(2 * y - kHalfHeight)};
  }
  auto* sprites = GetEngine().System<mox::SpriteLibrary>();
  if (auto* image = cell->Component<mox::UiImage>(); image && sprites && std::size_t(id) < colours.size())
    if (auto colour = sprites->GetPalette().ByName(colours[std::size_t(id)])) image->colour = *colour;
}
