#pragma once
// One endless segment: when a copy is laid, its ground pieces step up and down at random from where the
// last segment ended, within the template's bounds, and the enemies meant for a later run level are taken
// out. The copy removes itself once the camera has left it far behind. Main thread only.
#include <cstdint>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class EndlessGround : public mox::Behaviour {
 public:
  // How far past the segment's x the camera (as the manager measures it) goes before the segment goes.
  static constexpr float kRemoveBehind = 100;

  float 生成下限 = 0;
  float 生成上限 = 0;
  float 最大変位下 = 0;
  float 最大変位上 = 0;
  std::vector<mox::EntityRef> 地面;
  std::vector<mox::EntityRef> 敵;
  // The lowest run level at which each enemy stays; an enemy without an entry always stays.
  std::vector<int32_t> 敵LEVEL;
  float 変位 = 0;
  float 現在の高さ = 0;

  void Start() override;
  void Update() override;

  // The next piece's height: HEIGHT moved by STEP, kept within LOW and HIGH (LOW wins if they cross).
  static float Stepped(float height, float step, float low, float high);
};
