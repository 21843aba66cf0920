#include "course/online_counter_raise.h"

#include <cstdlib>
#include <sstream>
#include <vector>

#include "core/save_keys.h"
#include "platform/engine/engine.h"
#include "platform/online/online_store.h"

namespace {

constexpr const char* kClass = "OnlineCourse";

void Wait(mox::SaveStore& store, const CounterRaise& raise) {
  std::string waiting = store.GetString(save_keys::kOnlinePendingRaises, "");
  waiting += raise.cid + "\t" + std::to_string(raise.plays) + "\t" + std::to_string(raise.clears) + "\t" +
             std::to_string(raise.stars) + "\n";
  store.SetString(save_keys::kOnlinePendingRaises, waiting);
}

std::vector<CounterRaise> TakeWaiting(mox::SaveStore& store) {
  std::istringstream lines(store.GetString(save_keys::kOnlinePendingRaises, ""));
  store.SetString(save_keys::kOnlinePendingRaises, "");
  std::vector<CounterRaise> raises;
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    CounterRaise raise;
    std::string plays, clears, stars;
    if (std::getline(fields, raise.cid, '\t') && std::getline(fields, plays, '\t') &&
        std::getline(fields, clears, '\t') && std::getline(fields, stars)) {
      raise.plays = std::atoi(plays.c_str());
      raise.clears = std::atoi(clears.c_str());
      raise.stars = std::atoi(stars.c_str());
      raises.push_back(raise);
    }
  }
  return raises;
}

// Sends RAISE alone.
void Send(mox::Engine& engine, const CounterRaise& raise, std::function<void(bool)> done) {
  auto* online = engine.System<mox::OnlineStore>();
  if (!online) return;
  mox::OnlineQuery query(kClass);
  query.WhereEqualTo("CID", raise.cid);
  // The store and the save store outlive every scene.
  online->Find(query, [&engine, online, raise, done](std::vector<mox::OnlineRecord> records,
                                                     std::optional<mox::OnlineError> error) {
    if (error) {
      Wait(engine.Store(), raise);
      if (done) done(true);
      return;
    }
    if (records.empty()) {
      if (done) done(false);
      return;
    }
    mox::OnlineRecord course = records.front();
    course.Set("play", course.Get("play").ToInt() + raise.plays);
    course.Set("clear", course.Get("clear").ToInt() + raise.clears);
    course.Set("star", course.Get("star").ToInt() + raise.stars);
    online->Save(course, [&engine, raise, done](std::optional<mox::OnlineRecord>,
                                                std::optional<mox::OnlineError> error) {
      if (error) Wait(engine.Store(), raise);
      if (done) done(true);
    });
  });
}

}  // namespace

void SendWaitingRaises(mox::Engine& engine) {
  for (const CounterRaise& raise : TakeWaiting(engine.Store())) Send(engine, raise, {});
}

void RaiseCounters(mox::Engine& engine, const CounterRaise& raise, std::function<void(bool)> done) {
  SendWaitingRaises(engine);
  Send(engine, raise, std::move(done));
}
