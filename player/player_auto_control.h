#pragma once
// Replays a scripted list of demo commands on the character: each event waits its delay (counted from the
// previous event) and then sends its direction, dash, jump and demo-state entries. The bool lists hold 0
// or 1 per event.
#include <cstdint>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

class PlayerAutoControl : public mox::Behaviour {
 public:
  mox::EntityRef player;
  int32_t EventNumber = 0;
  std::vector<float> EventTime;
  std::vector<int32_t> DEMOLRkey;
  std::vector<int32_t> dash;
  std::vector<int32_t> jump;
  std::vector<int32_t> DEMOON;

  void Update() override;
  void SendToPlayer();
  void Send();

 private:
  int scheduled_ = 0;
  int fired_ = 0;
};
