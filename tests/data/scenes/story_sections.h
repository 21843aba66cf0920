// The story's sections with the input script that clears each from its start, and the scene the game
// loads next: shared by the per-section tests and the whole runs.
#pragma once

#include <ostream>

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
    {"L213", "dash_hop.script", "Level3"},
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
    {"L27", "arm_boss_throw_at_the_arms.script", "L29"},
};

// Test names show the section, not its bytes.
inline void PrintTo(const Section& s, std::ostream* os) {
  *os << s.scene;
}

}  // namespace mox::testing
