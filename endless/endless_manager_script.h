#pragma once
// The manager of one endless stage: turns the camera's travel into the run's distance, keeps the stage's
// best distance in the save store as it grows, raises the run's level every 250 m and lays the ground
// ahead of the camera, one segment template at a time, drawn at random from those the level allows.
//
// The statics are the run's shared state: segments read the camera position and the level, chain their
// heights through LastGroundY, and the share text reads the distance and the stage. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class EndlessManagerScript : public mox::Behaviour {
 public:
  inline static float MainCameraX = 0;
  inline static float LastGroundY = 0;
  inline static float 到達距離 = 0;
  inline static int32_t Level = 0;
  inline static int32_t ThisStageLevel = 1;
  static void ResetShared();

  // Camera x at which the distance is 0 m, and the metres per unit of camera travel (as tenths, so that
  // the rounding to a tenth of a metre works on whole numbers).
  static constexpr float kCameraStart = 14.06f;
  static constexpr float kTenthsPerUnit = 7.5f;
  static constexpr int kMetresPerLevel = 250;
  // The ground before this x belongs to the scene; segments are laid from here on.
  static constexpr float kFirstSegmentX = 50;
  // A segment is laid once the camera comes this close to where it goes.
  static constexpr float kSpawnAhead = 35;

  std::vector<mox::TemplateRef> EndlessGround;
  std::vector<float> EndlessGroundWidth;
  mox::EntityRef mainCamera;
  int32_t このシーンのレベル = 1;
  int32_t 初期プレハブの種類 = 1;
  int32_t 種類増加変位 = 0;
  bool Debug = false;
  mox::EntityRef debug;
  mox::EntityRef Score;
  mox::EntityRef ResultScore;
  mox::EntityRef HiScore;
  mox::EntityRef LEVEL;

  int32_t Next = 0;
  float 次X座標 = kFirstSegmentX;
  float 最高距離 = 0;
  int32_t プレハブの種類 = 1;

  void Start() override;
  void Update() override;

  // The distance in metres, to a tenth, for a camera position relative to the start (an exact half tenth
  // goes to the even neighbour).
  static float DistanceAt(float mainCameraX);
  // The run's level at a distance: whole metres over 250 (so 0 also for the short way back before the
  // start).
  static int32_t LevelAt(float distance);
  // A distance as the labels show it: one decimal and "m".
  static std::string Metres(float distance);

 private:
  // Templates usable at all: those with a width.
  int TemplateCount() const;
  void ShowLabels() const;
  void SpawnAhead();
};
