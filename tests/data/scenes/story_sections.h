// The story's sections with the input script that clears each from its start, and the scene the game
// loads next: shared by the per-section tests and the whole runs.
#pragma once

#include <fstream>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"

namespace mox::testing {

struct Section {
  std::string scene;
  std::string script;
  std::string next;
};

// The folder of the story's input scripts and of story_sections.txt.
inline std::string StoryScriptsDir() {
  return std::string(MOX_SOURCE_DATA_DIR) + "/../tests/data/scenes/";
}

// The rows of story_sections.txt, read once. A row that cannot be read stops the tests before any runs:
// a section dropped silently would go untested.
inline const std::vector<Section>& StorySections() {
  static const std::vector<Section> sections = [] {
    const std::string file = StoryScriptsDir() + "story_sections.txt";
    std::ifstream in(file);
    if (!in.is_open()) throw std::runtime_error(file + " cannot be read");
    std::vector<Section> rows;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::istringstream words(line);
      Section s;
      std::string extra;
      if (!(words >> s.scene) || s.scene.starts_with('#')) continue;
      if (!(words >> s.script >> s.next) || (words >> extra))
        throw std::runtime_error(file + ": line " + std::to_string(number) + ": expected SCENE SCRIPT NEXT");
      rows.push_back(std::move(s));
    }
    return rows;
  }();
  return sections;
}

// Plays NAME, an input script beside these tests, on ENGINE's input, from a person who has let go of
// everything, as when the section is loaded fresh (and as the game's scripts by scene start): what the
// last script held down is not part of the run's state. False if it cannot be read.
inline bool PlayStoryScript(mox::Engine& engine, const std::string& name) {
  std::ifstream file(StoryScriptsDir() + name);
  if (!file.is_open()) return false;
  mox::DataErrors errors;
  auto script = mox::InputScript::Parse(file, name, errors);
  if (!script) return false;
  engine.System<mox::Input>()->PlayFromRest(std::move(*script));
  return true;
}

// Test names show the section, not its bytes.
inline void PrintTo(const Section& s, std::ostream* os) {
  *os << s.scene;
}

}  // namespace mox::testing
