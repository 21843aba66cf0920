#include "endless/endless_manager_script.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/save_keys.h"
#include "core/text_display.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/save/save_store.h"

namespace {

constexpr const char* kLevelPrefix = "LEVEL-";
constexpr const char* kResultPrefix = "YOUR SCORE：";

// A number as the debug read-out shows it: the shortest text that reads back the same value.
std::string Plain(float value) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

void Show(const mox::EntityRef& label, std::string text) {
  if (mox::Entity* entity = label.Get()) ShowText(*entity, std::move(text));
}

}  // namespace

void EndlessManagerScript::ResetShared() {
  MainCameraX = 0;
  LastGroundY = 0;
  到達距離 = 0;
  Level = 0;
  ThisStageLevel = 1;
}

float EndlessManagerScript::DistanceAt(float mainCameraX) {
  // nearbyint rounds in the default mode, to nearest with halves to even; adding 0 turns -0 into 0.
  return std::nearbyint(mainCameraX * kTenthsPerUnit) / 10 + 0.0f;
}

int32_t EndlessManagerScript::LevelAt(float distance) {
  return static_cast<int32_t>(distance) / kMetresPerLevel;
}

std::string EndlessManagerScript::Metres(float distance) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.1fm", distance);
  return buffer;
}

int EndlessManagerScript::TemplateCount() const {
  return static_cast<int>(std::min(EndlessGround.size(), EndlessGroundWidth.size()));
}

void EndlessManagerScript::Start() {
  ThisStageLevel = このシーンのレベル;
  LastGroundY = 0;
  auto& store = GetEngine().Store();
  const std::string key = save_keys::Endless(ThisStageLevel);
  if (Debug) store.SetFloat(key, 0);
  最高距離 = store.GetFloat(key, 0);
  Show(LEVEL, kLevelPrefix + std::to_string(ThisStageLevel));
  プレハブの種類 = 初期プレハブの種類;
  if (!mainCamera)
    if (mox::Entity* camera = GetEngine().FindWithTag("MainCamera")) mainCamera = camera->Ref();
}

void EndlessManagerScript::Update() {
  mox::Entity* camera = mainCamera.Get();
  if (!camera) return;
  MainCameraX = camera->Position().x - kCameraStart;
  到達距離 = DistanceAt(MainCameraX);
  if (最高距離 < 到達距離) {
    最高距離 = 到達距離;
    GetEngine().Store().SetFloat(save_keys::Endless(ThisStageLevel), 最高距離);
  }
  ShowLabels();
  Level = LevelAt(到達距離);
  const int count = TemplateCount();
  if (プレハブの種類 < count) プレハブの種類 = 初期プレハブの種類 + 種類増加変位 * Level;
  if (Debug)
    Show(debug, "DEBUG UI\nNOW CAMERA x = " + Plain(MainCameraX) + "\nLAST GROUND y = " + Plain(LastGroundY) +
                    "\nNEXT PREFAB = " + std::to_string(Next) + "\nLEVEL = " + std::to_string(Level) +
                    "\n種類 = " + std::to_string(プレハブの種類));
  SpawnAhead();
}

void EndlessManagerScript::ShowLabels() const {
  const std::string distance = Metres(到達距離);
  Show(Score, distance);
  Show(ResultScore, kResultPrefix + distance);
  Show(HiScore, Metres(最高距離));
}

void EndlessManagerScript::SpawnAhead() {
  const int count = TemplateCount();
  if (count == 0 || MainCameraX <= 次X座標 - kSpawnAhead) return;
  GetEngine().Spawn(EndlessGround[Next], {次X座標, 0}, GetEntity().Rotation());
  次X座標 += EndlessGroundWidth[Next];
  Next = GetEngine().GetRandom().Range(0, std::min(プレハブの種類, count));
}
