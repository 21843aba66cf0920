// The story's sections with the input script that clears each from its start, and the scene the game
// loads next: shared by the per-section tests and the whole runs.
#pragma once

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"

namespace mox::testing {

struct Section {
  const char* scene;
  const char* script;
  const char* next;
};

inline constexpr Section kSections[] = {
    {"L22", "walk_jump_shoot.script", "L23"},
    {"L24", "dash_jump_shoot.script", "L25"},
    {"L29", "dash_hop.script", "L210"},
    {"L213", "coast_l213.script", "Level3"},
    {"L31", "dash_jump_shoot.script", "L32"},
    {"L32", "dash_jump_shoot.script", "L33"},
    {"L33", "switch_hops.script", "L34"},
    {"L34", "dash_jump_shoot.script", "L35"},
    {"L35", "dash_shoot_then_jump.script", "L36"},
    {"L36", "dash_jump_shoot.script", "L37"},
    {"L37", "walk_jump_shoot.script", "L38"},
    {"L38", "dash_hop.script", "L39"},
    {"L39", "guardian_stand_and_shoot.script", "L310"},
    {"L310", "dash_jump_shoot.script", "L311"},
    {"L311", "walk_jump_shoot.script", "L312"},
    {"L312", "dash_jump_shoot.script", "L313"},
    {"L313", "walk_hop_shoot.script", "Level4"},
    {"L43", "dash_hop.script", "L44"},
    {"L444", "dash_jump_shoot.script", "Level5"},
    {"L51", "last_boss_walk_up_and_shoot.script", "Level6"},
    {"L23", "coast_l23.script", "L24"},
    {"L210", "coast_l210.script", "L211"},
    {"L25", "coast_l25.script", "L26"},
    {"L26", "coast_l26.script", "L27"},
    {"L211", "coast_l211.script", "L212"},
    {"L212", "coast_l212.script", "L213"},
    {"L41", "fortress_l41.script", "L42"},
    {"L42", "fortress_l42.script", "L43"},
    {"L44", "fortress_l44.script", "L412"},
    {"L412", "fortress_l412.script", "L413"},
    {"L413", "fortress_l413.script", "L444"},
    {"L20", "caves_l20.script", "Laaa"},
    {"Laaa", "caves_laaa.script", "Level3"},
    {"L27", "arm_boss_throw_at_the_arms.script", "L29"},
};

// Plays NAME, an input script beside these tests, on ENGINE's input, after the script lines FIRST;
// false if it cannot be read.
inline bool PlayStoryScript(mox::Engine& engine, const std::string& name, const std::string& first = "") {
  std::ifstream file(std::string(MOX_SOURCE_DATA_DIR) + "/../tests/data/scenes/" + name);
  if (!file.is_open()) return false;
  std::stringstream text;
  text << first << file.rdbuf();
  mox::DataErrors errors;
  auto script = mox::InputScript::Parse(text, name, errors);
  if (!script) return false;
  engine.System<mox::Input>()->Play(std::move(*script));
  return true;
}

// Test names show the section, not its bytes.
inline void PrintTo(const Section& s, std::ostream* os) {
  *os << s.scene;
}

}  // namespace mox::testing
