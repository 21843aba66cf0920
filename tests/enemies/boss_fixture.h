#pragma once
// A small boss room for the boss tests: a floor from x = -30 to 70 (top at y = 0.5) under the camera,
// the score display, a life gauge stand-in named "Hp" that records the life taken, and a boss life bar
// "Bar"; the game's own templates (bosses, arms, shots) are spawned into it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/save_keys.h"
#include "harness/test_game.h"
#include "platform/engine/engine.h"

namespace boss_test {

// Records the life taken, as the life gauge will.
class LifeProbe : public mox::Behaviour {
 public:
  int taken = 0;
  void LifeDown(int power) { taken += power; }
};

inline std::string Room(const std::string& extra) {
  return R"({"entities": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 5], "camera": {"orthographicSize": 7.9}},
    {"name": "Ground", "layer": "Ground", "position": [-30, 0], "tiles": {"rows": [")" +
         std::string(100, '#') + R"("], "cells": {"#": {}}}},
    {"name": "Score", "text": {"text": ""}, "behaviours": [{"type": "ScoreScript"}]},
    {"name": "Hp", "behaviours": [{"type": "LifeProbe"}]},
    {"name": "BarFrame", "rect": {"size": [214, 100]}},
    {"name": "BarCaption", "rect": {"size": [200, 30]}},
    {"name": "Bar", "rect": {"size": [200, 87]},
     "behaviours": [{"type": "EnemyHpUI", "fields": {"back": "BarFrame", "text": "BarCaption"}}]})" +
         extra + "]}";
}

struct BossFixture : ::testing::Test {
  mox::testing::TempDir data;
  std::unique_ptr<mox::testing::TestGame> game;

  // NAMES: scenes a test follows that the game does not have yet.
  void Boot(const std::vector<std::string>& names = {}) {
    mox::testing::CopyGameData(data, names);
    mox::testing::TestGameOptions o;
    o.gameData = data.path();
    o.registerExtra = [](mox::BehaviourRegistry& r) {
      r.Add<LifeProbe>("LifeProbe").Method("LifeDown", &LifeProbe::LifeDown);
    };
    game = std::make_unique<mox::testing::TestGame>(o);
  }
  void SetUp() override { Boot(); }
  void Load(const std::string& extra, const std::string& scene = "Test", int mode = 0) {
    game->store().SetInt(save_keys::kLevel, mode);
    game->log().StartCapture();
    ASSERT_TRUE(game->LoadSceneJson(Room(extra), scene)) << ::testing::PrintToString(game->log().Captured());
  }
  mox::Engine& engine() { return game->engine(); }
  mox::Entity* Find(const char* name) { return engine().Find(name); }
  int Count(const char* name) {
    int n = 0;
    for (auto* e : engine().AllEntities())
      if (e->Name() == name && !e->IsDestroyed()) ++n;
    return n;
  }
  int Score() { return game->store().GetInt(save_keys::kScore, 0); }
  int Taken() { return Find("Hp")->Get<LifeProbe>()->taken; }
  // One of the character's shots, thrown from AT.
  void Shoot(mox::Vec2 at) { engine().Spawn("Shot", at); }
  double Now() { return engine().GetTime().time; }
};

}  // namespace boss_test
