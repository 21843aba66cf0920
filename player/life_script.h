#pragma once
// The life keeper of a story scene, on the life gauge's interface rectangle: the gauge's width is the
// character's health, 500 when full. Hits scale with the difficulty mode; damage is carried from act to act
// (except on EASY) in `savelife`. An empty gauge costs `oneup` coins and retries the act through the scene
// "retry" + `retry`, or, with fewer coins, ends the run on "gameover".
//
// Widths in interface units. Main thread.
#include <cstdint>

#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class LifeScript : public mox::Behaviour {
 public:
  // The run has ended in a game over; parallax layers and the camera stop.
  inline static bool gameOver = false;
  // Gauge width lost so far in the run; a gauge starts at 500 - savelife.
  inline static int32_t savelife = 0;
  // The gauge emptied in this scene and the miss is being handled.
  inline static bool miss = false;
  // Coins per life.
  inline static int32_t oneup = 30;
  static void ResetShared();

  static constexpr float kFullWidth = 500;
  static constexpr float kHeight = 89;
  static constexpr float kHealedHeight = 87;

  int32_t retry = 11;
  mox::EntityRef Player;
  mox::TemplateRef Explosion;
  int32_t coin = 0;
  mox::EntityRef Coin;
  bool iaaa = true;
  int32_t ミスした回数 = 0;

  void Start() override;
  void Update() override;

  void LifeDown(int ap);
  void LifeUp(int hp);
  void GameOver();
  void JumpToGameover();
  void JumpToRetry();

  // The gauge's width now.
  float Width() const;

 private:
  void SetWidth(float width, float height);
  void Burst();
};
