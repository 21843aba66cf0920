#pragma once
// Every sound of the game, read from data/sounds/: NAME.sfx.json (a sound effect) and NAME.music.json
// (music), described in docs/sound_formats.md. The definitions are read and checked when the library is made;
// a clip is rendered to samples the first time it is asked for (planning a scene that names it does that, on
// the planning thread) and kept. Thread-safe.
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/sound_effect.h"
#include "platform/audio/sound_music.h"
#include "platform/base/data_error.h"

namespace mox {

class SoundLibrary {
 public:
  // A missing folder is an empty library.
  explicit SoundLibrary(const std::filesystem::path& soundsDir);

  // True for a name whose definition was read without errors.
  bool Has(const std::string& name) const;
  // True for a name with a definition file, usable or not.
  bool Defined(const std::string& name) const;
  // The rendered clip; nullptr for a name that Has() rejects.
  ClipPtr Clip(const std::string& name) const;
  std::vector<std::string> Names() const;  // usable names, sorted
  // Every problem found in the definitions.
  const DataErrors& Errors() const { return errors_; }
  // The problems of one name's file.
  DataErrors ErrorsOf(const std::string& name) const;

 private:
  using Definition = std::variant<SoundEffect, Music>;
  std::map<std::string, Definition> definitions_;
  std::map<std::string, std::string> files_;  // name -> file, also for broken ones
  DataErrors errors_;
  mutable std::mutex mutex_;
  mutable std::map<std::string, ClipPtr> rendered_;
};

}  // namespace mox
