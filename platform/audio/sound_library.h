#pragma once
// Every sound of the game, read from data/sounds/: NAME.sfx.json (a sound effect) and NAME.music.json
// (music), described in docs/sound_formats.md. The definitions are read and checked when the library is made;
// a clip is rendered to samples the first time it is asked for, or on a worker thread of its own once
// Prefetch names it (planning a scene that names it does one or the other), and kept. Thread-safe.
#include <filesystem>
#include <future>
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
  bool IsMusic(const std::string& name) const;
  // Seconds, from the definition (nothing is rendered); 0 for a name that Has() rejects.
  double Length(const std::string& name) const;
  // The rendered clip; nullptr for a name that Has() rejects. Waits for a render that Prefetch started.
  ClipPtr Clip(const std::string& name) const;
  // Starts rendering the clip on a worker, unless it is rendered or being rendered; returns at once.
  void Prefetch(const std::string& name) const;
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
  ClipPtr Render(const std::string& name, const Definition& definition) const;

  mutable std::mutex mutex_;
  mutable std::map<std::string, ClipPtr> rendered_;
  // Last, so that it is destroyed first: each one waits for its worker, which still uses the members above.
  mutable std::map<std::string, std::shared_future<ClipPtr>> pending_;
};

}  // namespace mox
