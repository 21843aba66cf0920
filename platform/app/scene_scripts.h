#pragma once
// An input script for each scene (moxquest --scene-scripts FILE): whenever the active scene changes to a
// listed one, its script starts from a person at rest, replacing whatever played. The listing has one
// `SCENE SCRIPT` pair a line (`#` starts a comment line); a script's path is taken from the listing's
// folder. Every script is read when the listing is, so a bad line stops the run before it starts.
// Main thread.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/base/data_error.h"
#include "platform/input/input_script.h"

namespace mox {

class Engine;

class SceneScripts {
 public:
  static std::optional<SceneScripts> Load(const std::filesystem::path& listing, DataErrors& errors);

  // Between frames (and once the first scene is active): starts the script of a scene just opened.
  void AfterFrame(Engine& engine);

 private:
  struct Entry {
    std::string file;  // as the listing names it
    InputScript script;
  };
  std::map<std::string, Entry, std::less<>> scripts_;
  std::string seen_;  // the active scene when last looked at
};

}  // namespace mox
