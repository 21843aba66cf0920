#include "player/player_auto_control.h"

#include "platform/engine/engine.h"
#include "player/player.h"

namespace {

// A short list reads as zeros: a missing delay is 0 and a missing DEMOON entry ends the demo
// state.
template <class T>
T At(const std::vector<T>& list, int i) {
  return i >= 0 && i < int(list.size()) ? list[i] : T{};
}

Player* Target(const mox::EntityRef& ref) {
  return ref ? ref->Get<Player>() : nullptr;
}

}  // namespace

void PlayerAutoControl::Update() {
  if (scheduled_ < EventNumber && fired_ == scheduled_) {
    Invoke("SendToPlayer", At(EventTime, scheduled_));
    ++scheduled_;
  }
}

void PlayerAutoControl::SendToPlayer() {
  if (auto* p = Target(player))
    p->DemoMove(At(DEMOLRkey, fired_), At(dash, fired_) != 0, At(jump, fired_) != 0, At(DEMOON, fired_) != 0);
  ++fired_;
}

void PlayerAutoControl::Send() {
  if (auto* p = Target(player)) p->DemoMove(0, false, false, false);
}
