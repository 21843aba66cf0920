#pragma once
// Raising the online counters of a course (plays, clears, stars) by reading it, adding and saving. A raise
// that cannot reach the store waits in the save store and goes with the next raise that is asked for, or
// when the browser opens; each waiting raise is taken out before it is sent, so it is sent once. A course
// that no longer exists drops its raises. Main thread only.
#include <functional>
#include <string>

namespace mox {
class Engine;
}

struct CounterRaise {
  std::string cid;
  int plays = 0;
  int clears = 0;
  int stars = 0;
};

// Sends RAISE, after the raises still waiting. DONE(true) runs once RAISE is saved or put to wait,
// DONE(false) when its course was not found.
void RaiseCounters(mox::Engine& engine, const CounterRaise& raise, std::function<void(bool)> done = {});
// Sends the raises still waiting.
void SendWaitingRaises(mox::Engine& engine);
