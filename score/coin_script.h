#pragma once
// The run's coins and their display. "CoinUp" adds (negative amounts spend) and plays the coin sound.
#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class CoinScript : public mox::Behaviour {
 public:
  inline static int coin = 0;
  static void ResetShared();

  mox::SoundRef getcoin;

  void Awake() override;
  void Start() override;

  void CoinUp(int p);

 private:
  // The class takes the new game's starting coins the first time it is used in a process.
  inline static bool classStarted_ = false;
};
