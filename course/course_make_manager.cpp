#include "course/course_make_manager.h"

#include <algorithm>
#include <cmath>

#include "core/entity_effects.h"
#include "core/save_keys.h"
#include "core/scene_names.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/physics/physics_system.h"
#include "platform/render/camera.h"
#include "platform/render/camera_view.h"
#include "platform/render/draw_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/ui_input_field.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_text.h"

namespace {
constexpr const char* kTimerEntity = "Timer";
constexpr const char* kSolidGroundEntity = "CourseGround";
constexpr const char* kGroundLayer = "Ground";
constexpr const char* kPlayerTag = "Player";
constexpr const char* kMainCameraTag = "MainCamera";
constexpr const char* kSetButton = "Set";
constexpr const char* kVertical = "Vertical";
constexpr const char* kHorizontal = "Horizontal";
constexpr int kUp = 0;
constexpr int kDown = 1;
constexpr int kRight = 2;
constexpr int kLeft = 3;

std::string CellName(int x, int y) {
  return std::to_string(x) + "," + std::to_string(y);
}

std::size_t Slot(int x, int y) {
  return std::size_t(y) * course::kWidth + std::size_t(x);
}
}  // namespace

void CourseMakeManager::Start() {
  auto& engine = GetEngine();
  auto& store = engine.Store();
  if (mox::Entity* timer = engine.Find(kTimerEntity)) timer->SendMessage("TimerReset", 0);
  placed_.assign(std::size_t(course::kWidth) * course::kCourseRows, {});
  DataNumber = store.GetInt(save_keys::kMakeData, 0);
  const std::string text = store.GetString(save_keys::Make(DataNumber), "");
  blockXY種類 = course::ReadCourse(text);
  if (set || solid.empty()) {
    PlaceAll();
  } else {
    mox::Entity& ground = engine.CreateEntity(kSolidGroundEntity);
    SetLayerByName(ground, kGroundLayer);
    PlaceAll(LayGround(ground));
    BuildSolidGround(ground);
  }
  if (!set) {
    const int bg = blockXY種類.Background();
    const bool known = bg >= 0 && std::size_t(bg) < BG.size() && !BG[std::size_t(bg)].Empty();
    if (known)
      engine.Spawn(BG[std::size_t(bg)], {0, 0});
    else if (!BG.empty())
      engine.Spawn(BG[0], {0, 0});
    StartAtTestColumn();
  }
  if (mox::Entity* panel = recoveryPanel.Get()) {
    const std::string recovery = store.GetString(save_keys::MakeRecovery(DataNumber), "");
    panel->SetActive(set && !recovery.empty() && recovery != course::WriteCourse(blockXY種類));
  }
  ShowCursor();
  ShowBlockName();
}

void CourseMakeManager::PlaceAll(const mox::TileLayer* tiles) {
  for (int cy = 0; cy < course::kCourseRows; ++cy)
    for (int cx = 0; cx < course::kWidth; ++cx) {
      const int id = blockXY種類.At(cx, cy);
      if (tiles && tiles->Cell(cx, cy)) continue;
      if (id >= 0 && std::size_t(id) < block.size() && !block[std::size_t(id)].Empty()) Place(cx, cy, id);
    }
}

// A solid block's look is the sprite of one copy of its template, made for the purpose and removed; a
// template without a sprite keeps an entity per cell.
mox::TileLayer* CourseMakeManager::LayGround(mox::Entity& ground) {
  auto& engine = GetEngine();
  auto* draw = engine.System<mox::DrawSystem>();
  if (!draw) return nullptr;
  auto& tiles = ground.AddComponent<mox::TileLayer>(*draw, ground);
  tiles.Resize(course::kWidth, course::kCourseRows);
  std::vector<mox::Sprite> looks(block.size());
  bool styled = false;
  for (const int32_t id : solid) {
    if (id < 0 || std::size_t(id) >= block.size() || block[std::size_t(id)].Empty()) continue;
    mox::Entity* sample = engine.Spawn(block[std::size_t(id)], {0, 0});
    if (!sample) continue;
    sample->SetActive(false);
    if (const auto* look = sample->Component<mox::SpriteRenderer>()) {
      looks[std::size_t(id)] = look->GetSprite();
      if (!styled) {
        tiles.colour = look->colour;
        tiles.SetSortingLayer(look->SortingLayerName());
        tiles.sortingOrder = look->sortingOrder;
        styled = true;
      }
    }
    engine.Destroy(*sample);
  }
  for (int cy = 0; cy < course::kCourseRows; ++cy)
    for (int cx = 0; cx < course::kWidth; ++cx) {
      const int id = blockXY種類.At(cx, cy);
      if (id >= 0 && std::size_t(id) < looks.size()) tiles.SetCell(cx, cy, looks[std::size_t(id)]);
    }
  return &tiles;
}

// A test play from the editor puts the character above whatever fills the cursor's column.
void CourseMakeManager::StartAtTestColumn() {
  auto& store = GetEngine().Store();
  const int column = store.GetInt(save_keys::kMakeTestColumn, save_keys::kMakeTestColumnDefault);
  if (column < 0) return;
  store.SetInt(save_keys::kMakeTestColumn, save_keys::kMakeTestColumnDefault);
  mox::Entity* player = GetEngine().FindWithTag(kPlayerTag);
  if (!player || column >= course::kWidth) return;
  int top = -1;
  for (int cy = 0; cy < course::kCourseRows; ++cy)
    if (blockXY種類.At(column, cy) != 0 && CellEntity(column, cy) != player) top = cy;
  player->SetPosition({float(column), float(top + 1)});
  // The character is kept inside the view, so the view comes along.
  if (mox::Entity* camera = GetEngine().FindWithTag(kMainCameraTag))
    camera->SetPosition({std::max(camera->Position().x, float(column)), camera->Position().y});
}

void CourseMakeManager::PlayFromCursor() {
  SaveStage();
  GetEngine().Store().SetInt(save_keys::kMakeTestColumn, x);
  GetEngine().LoadScene(scenes::kCourseMakePlay);
}

void CourseMakeManager::Autosave() {
  autosaveClock_ += GetEngine().GetTime().unscaledDeltaTime;
  if (autosaveClock_ < autosaveSeconds) return;
  autosaveClock_ = 0;
  if (!edited_) return;
  edited_ = false;
  GetEngine().Store().SetString(save_keys::MakeRecovery(DataNumber), course::WriteCourse(blockXY種類));
}

void CourseMakeManager::Recover() {
  const std::string text = GetEngine().Store().GetString(save_keys::MakeRecovery(DataNumber), "");
  for (int cy = 0; cy < course::kCourseRows; ++cy)
    for (int cx = 0; cx < course::kWidth; ++cx)
      if (mox::Entity* e = CellEntity(cx, cy)) GetEngine().Destroy(*e);
  placed_.assign(placed_.size(), {});
  undo_.clear();
  redo_.clear();
  blockXY種類 = course::ReadCourse(text);
  PlaceAll();
  edited_ = true;
  if (mox::Entity* panel = recoveryPanel.Get()) panel->SetActive(false);
  PlayOneShot(GetEntity(), 変更音);
}

void CourseMakeManager::DiscardRecovery() {
  GetEngine().Store().SetString(save_keys::MakeRecovery(DataNumber), "");
  if (mox::Entity* panel = recoveryPanel.Get()) panel->SetActive(false);
}

void CourseMakeManager::BuildSolidGround(mox::Entity& ground) {
  auto* physics = GetEngine().System<mox::PhysicsSystem>();
  if (!physics) return;
  constexpr char kSolid = '#';
  std::vector<std::string> rows(course::kCourseRows, std::string(course::kWidth, ' '));
  for (int cy = 0; cy < course::kCourseRows; ++cy)
    for (int cx = 0; cx < course::kWidth; ++cx)
      if (std::find(solid.begin(), solid.end(), blockXY種類.At(cx, cy)) != solid.end())
        rows[std::size_t(course::kCourseRows - 1 - cy)][std::size_t(cx)] = kSolid;
  physics->AddTiles(ground, rows, {{kSolid, mox::TileKind{}}});
}

void CourseMakeManager::Place(int cx, int cy, int id) {
  blockXY種類.Set(cx, cy, id);
  if (id < 0 || std::size_t(id) >= block.size() || block[std::size_t(id)].Empty()) return;
  mox::Entity* e = GetEngine().Spawn(block[std::size_t(id)], {float(cx), float(cy)});
  if (!e) return;
  e->SetName(CellName(cx, cy));
  placed_[Slot(cx, cy)] = e->Ref();
}

void CourseMakeManager::Clear(int cx, int cy) {
  mox::Entity* e = CellEntity(cx, cy);
  if (!e) return;
  GetEngine().Destroy(*e);
  placed_[Slot(cx, cy)] = {};
  blockXY種類.Set(cx, cy, 0);
}

mox::Entity* CourseMakeManager::CellEntity(int cx, int cy) const {
  if (cx < 0 || cy < 0 || cx >= course::kWidth || cy >= course::kCourseRows || placed_.empty())
    return nullptr;
  mox::Entity* e = placed_[Slot(cx, cy)].Get();
  return e && !e->IsDestroyed() ? e : nullptr;
}

void CourseMakeManager::Update() {
  if (!set) return;
  Autosave();
  auto* input = GetEngine().System<mox::Input>();
  // Keys typed into the name field are the name's, not the cursor's.
  auto* ui = GetEngine().System<mox::UiSystem>();
  mox::Entity* focused = ui ? ui->Focused() : nullptr;
  const bool typing = focused && focused->Component<mox::UiInputField>();
  if (!typing) StepCursor();
  PaintWithMouse();
  const bool ctrl = input && (input->GetKey("Left Ctrl") || input->GetKey("Right Ctrl"));
  if (!typing && ctrl && input->GetKeyDown("Z")) Undo();
  if (!typing && ctrl && input->GetKeyDown("Y")) Redo();
  const bool setDown = !typing && input && input->GetButtonDown(kSetButton);
  const bool setUp = input && input->GetButtonUp(kSetButton) && buttonPushing && !mousePainting_;
  if ((setDown || UIで選択中) && !NowSetting) PressFill();
  if (buttonPushing) DragFill();
  if (setUp || 選択UIから手を離したぞ) ReleaseFill();
  ShowCursor();
}

void CourseMakeManager::StepCursor() {
  auto* input = GetEngine().System<mox::Input>();
  const float vertical = input ? input->GetAxisRaw(kVertical) : 0;
  const float horizontal = input ? input->GetAxisRaw(kHorizontal) : 0;
  if (movebuttonPushing) movetime += GetEngine().GetTime().deltaTime;
  const bool repeat = movetime > kRepeatDelay;
  const auto wants = [&](bool oneShot, float axis, float value, bool held) {
    return oneShot || (movetime == 0 && axis == value) || (repeat && (axis == value || held));
  };
  const auto step = [&](bool& oneShot, int dx, int dy) {
    Step(dx, dy);
    oneShot = false;
    if (movebuttonPushing)
      movetime = kRepeatRestart;
    else
      movebuttonPushing = true;
  };
  if (wants(上, vertical, 1, 上down) && y <= course::kCourseRows - 2) step(上, 0, 1);
  if (wants(下, vertical, -1, 下down) && y > 0) step(下, 0, -1);
  if (wants(右, horizontal, 1, 右down) && x <= course::kWidth - 2) step(右, 1, 0);
  if (wants(左, horizontal, -1, 左down) && x > 0) step(左, -1, 0);
  if (vertical == 0 && horizontal == 0 && !上down && !下down && !右down && !左down) {
    movebuttonPushing = false;
    movetime = 0;
  }
}

void CourseMakeManager::Step(int dx, int dy) {
  x += dx;
  y += dy;
  if (mox::Entity* camera = mainCamera.Get(); camera && viewSize_ == 0)
    camera->SetPosition(camera->Position() + mox::Vec2{float(dx), float(dy)});
  PlayOneShot(GetEntity(), 選択音);
}

// The mouse paints where it points: a press over the grid starts a fill there, dragging stretches it and
// the release fills. Presses on the interface are the interface's.
void CourseMakeManager::PaintWithMouse() {
  auto& engine = GetEngine();
  auto* input = engine.System<mox::Input>();
  auto* ui = engine.System<mox::UiSystem>();
  if (!input || !ui) return;
  const mox::Vec2 screen = input->MousePosition();
  const auto view = mox::CameraView::Main(engine);
  if (!view) return;
  const mox::Vec2 world = view->ScreenToWorldPoint(screen);
  const int cx = int(std::lround(world.x));
  const int cy = int(std::lround(world.y));
  const bool onGrid = cx >= 0 && cy >= 0 && cx < course::kWidth && cy < course::kCourseRows;
  if (input->GetMouseButtonDown(0) && !NowSetting && onGrid) {
    const mox::PointHit hit = ui->EntityAt(screen);
    if (hit.entity && hit.interface) return;
    x = cx;
    y = cy;
    mousePainting_ = true;
    PressFill();
  }
  if (!mousePainting_) return;
  x = std::clamp(cx, 0, course::kWidth - 1);
  y = std::clamp(cy, 0, course::kCourseRows - 1);
  DragFill();
  if (!input->GetMouseButton(0)) {
    mousePainting_ = false;
    ReleaseFill();
  }
}

void CourseMakeManager::PressFill() {
  buttonPushing = true;
  SentakuX = x;
  SentakuY = y;
  if (mox::Entity* marker = 範囲選択.Get()) marker->SetLocalPosition({float(x), float(y)});
  UIで選択中 = false;
}

void CourseMakeManager::DragFill() {
  const int dx = x - SentakuX;
  const int dy = y - SentakuY;
  hanix = float(dx >= 0 ? dx + 1 : dx - 1);
  haniy = float(dy >= 0 ? dy + 1 : dy - 1);
  if (mox::Entity* marker = 範囲選択.Get()) {
    marker->SetLocalScale({hanix, haniy});
    marker->SetLocalPosition(
        {float(dx < 0 ? SentakuX + 1 : SentakuX), float(dy < 0 ? SentakuY + 1 : SentakuY)});
  }
}

void CourseMakeManager::ReleaseFill() {
  PlayOneShot(GetEntity(), 設置音);
  if (mox::Entity* marker = 範囲選択.Get()) marker->SetLocalScale({0, 0});
  NowSetting = true;
  buttonPushing = false;
  Fill fill;
  const int x0 = std::min(x, SentakuX);
  const int x1 = std::max(x, SentakuX);
  const int y0 = std::min(y, SentakuY);
  const int y1 = std::max(y, SentakuY);
  for (int cx = x0; cx <= x1; ++cx)
    for (int cy = y0; cy <= y1; ++cy) {
      const int before = blockXY種類.At(cx, cy);
      Clear(cx, cy);
      const int id = 生成するブロックの種類;
      if (id >= 0 && std::size_t(id) < block.size() && !block[std::size_t(id)].Empty()) Place(cx, cy, id);
      fill.push_back({cx, cy, before, blockXY種類.At(cx, cy)});
    }
  undo_.push_back(std::move(fill));
  redo_.clear();
  edited_ = true;
  NowSetting = false;
  選択UIから手を離したぞ = false;
}

void CourseMakeManager::ApplyFill(const Fill& fill, bool forward) {
  edited_ = true;
  for (const CellChange& c : fill) {
    const int id = forward ? c.after : c.before;
    if (mox::Entity* e = CellEntity(c.x, c.y)) {
      GetEngine().Destroy(*e);
      placed_[Slot(c.x, c.y)] = {};
    }
    blockXY種類.Set(c.x, c.y, id);
    Place(c.x, c.y, id);
  }
}

void CourseMakeManager::Undo() {
  Replay(undo_, redo_, false);
}

void CourseMakeManager::Redo() {
  Replay(redo_, undo_, true);
}

void CourseMakeManager::Replay(std::vector<Fill>& from, std::vector<Fill>& to, bool forward) {
  if (from.empty()) return;
  ApplyFill(from.back(), forward);
  to.push_back(std::move(from.back()));
  from.pop_back();
  PlayOneShot(GetEntity(), 設置音);
}

void CourseMakeManager::Zoom() {
  mox::Entity* cameraEntity = mainCamera.Get();
  auto* camera = cameraEntity ? cameraEntity->Component<mox::Camera>() : nullptr;
  if (!camera) return;
  if (viewSize_ == 0) {
    viewSize_ = camera->orthographicSize;
    zoomedFrom_ = cameraEntity->Position();
    camera->orthographicSize = kZoomedOutSize;
    cameraEntity->SetPosition({(course::kWidth - 1) / 2.0f, (course::kCourseRows - 1) / 2.0f});
  } else {
    camera->orthographicSize = viewSize_;
    viewSize_ = 0;
    cameraEntity->SetPosition(zoomedFrom_);
  }
  PlayOneShot(GetEntity(), 変更音);
}

void CourseMakeManager::ShowCursor() {
  if (mox::Entity* c = cursor.Get()) c->SetPosition({float(x), float(y)});
}

void CourseMakeManager::BlockChange(int v) {
  生成するブロックの種類 = v;
  ShowBlockName();
  PlayOneShot(GetEntity(), 変更音);
}

void CourseMakeManager::ShowBlockName() {
  auto* label = blockLabel ? blockLabel->Component<mox::UiText>() : nullptr;
  const auto id = std::size_t(生成するブロックの種類);
  if (label) label->text = id < blockNames.size() ? blockNames[id] : "";
}

void CourseMakeManager::ChangeBG(int bg) {
  blockXY種類.Set(course::kBackgroundX, course::kBackgroundY, bg);
  edited_ = true;
  PlayOneShot(GetEntity(), 変更音);
}

void CourseMakeManager::SaveStage() {
  auto& store = GetEngine().Store();
  store.SetString(save_keys::Make(DataNumber), course::WriteCourse(blockXY種類));
  store.SetString(save_keys::MakeRecovery(DataNumber), "");
  edited_ = false;
  PlayOneShot(GetEntity(), セーブ音);
}

CourseMakeManager::Arrow CourseMakeManager::ArrowFlags(int muki) {
  switch (muki) {
    case kUp:
      return {&上, &上down};
    case kDown:
      return {&下, &下down};
    case kRight:
      return {&右, &右down};
    case kLeft:
      return {&左, &左down};
    default:
      return {nullptr, nullptr};
  }
}

void CourseMakeManager::UImovedown(int muki) {
  movetime = 0;
  const Arrow arrow = ArrowFlags(muki);
  if (arrow.oneShot) *arrow.oneShot = *arrow.held = true;
}

void CourseMakeManager::UImoveup(int muki) {
  movebuttonPushing = false;
  movetime = 0;
  const Arrow arrow = ArrowFlags(muki);
  if (arrow.oneShot) *arrow.oneShot = *arrow.held = false;
}

void CourseMakeManager::UIsecchidown() {
  UIで選択中 = true;
}

void CourseMakeManager::UIsecchiup() {
  UIで選択中 = false;
  選択UIから手を離したぞ = true;
}

void CourseMakeManager::UIsecchiexit() {
  buttonPushing = false;
  if (mox::Entity* marker = 範囲選択.Get()) marker->SetLocalScale({0, 0});
}
