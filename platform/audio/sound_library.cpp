#include "platform/audio/sound_library.h"

#include <algorithm>
#include <fstream>

namespace mox {

namespace {

bool EndsWith(const std::string& s, const std::string& suffix) {
  return s.size() > suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

SoundLibrary::SoundLibrary(const std::filesystem::path& soundsDir) {
  std::error_code ec;
  if (!std::filesystem::is_directory(soundsDir, ec)) return;
  std::vector<std::filesystem::path> paths;
  for (auto& entry : std::filesystem::directory_iterator(soundsDir, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".json") paths.push_back(entry.path());
  std::sort(paths.begin(), paths.end());
  for (auto& path : paths) {
    const std::string fileName = path.filename().string();
    const std::string file = "sounds/" + fileName;
    const bool music = EndsWith(fileName, ".music.json");
    if (!music && !EndsWith(fileName, ".sfx.json")) {
      errors_.push_back({file, "", "a sound file is named NAME.sfx.json or NAME.music.json"});
      continue;
    }
    const std::string name = fileName.substr(0, fileName.size() - (music ? 11 : 9));
    if (files_.count(name)) {
      errors_.push_back({file, "", "a second sound named \"" + name + "\" (also " + files_[name] + ")"});
      continue;
    }
    files_[name] = file;
    nlohmann::json j;
    try {
      std::ifstream in(path);
      j = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
      errors_.push_back({file, "", std::string("malformed JSON: ") + e.what()});
      continue;
    }
    if (music) {
      if (auto m = ParseMusic(j, file, errors_)) definitions_.emplace(name, std::move(*m));
    } else if (auto s = ParseSoundEffect(j, file, errors_)) {
      definitions_.emplace(name, std::move(*s));
    }
  }
}

bool SoundLibrary::Has(const std::string& name) const {
  return definitions_.count(name) > 0;
}

bool SoundLibrary::Defined(const std::string& name) const {
  return files_.count(name) > 0;
}

bool SoundLibrary::IsMusic(const std::string& name) const {
  auto def = definitions_.find(name);
  return def != definitions_.end() && std::holds_alternative<Music>(def->second);
}

double SoundLibrary::Length(const std::string& name) const {
  auto def = definitions_.find(name);
  if (def == definitions_.end()) return 0;
  return std::visit([](const auto& d) { return d.Length(); }, def->second);
}

ClipPtr SoundLibrary::Render(const std::string& name, const Definition& definition) const {
  auto clip = std::make_shared<const AudioClip>(std::visit(
      [&](const auto& d) {
        if constexpr (std::is_same_v<std::decay_t<decltype(d)>, Music>)
          return RenderMusic(d, name);
        else
          return RenderSoundEffect(d, name);
      },
      definition));
  std::lock_guard lock(mutex_);
  return rendered_.emplace(name, std::move(clip)).first->second;
}

ClipPtr SoundLibrary::Clip(const std::string& name) const {
  auto def = definitions_.find(name);
  if (def == definitions_.end()) return nullptr;
  std::shared_future<ClipPtr> pending;
  {
    std::lock_guard lock(mutex_);
    if (auto it = rendered_.find(name); it != rendered_.end()) return it->second;
    if (auto it = pending_.find(name); it != pending_.end()) pending = it->second;
  }
  if (pending.valid()) return pending.get();
  // Rendered outside the lock: two threads asking at once both render, and the first result is kept.
  return Render(name, def->second);
}

void SoundLibrary::Prefetch(const std::string& name) const {
  auto def = definitions_.find(name);
  if (def == definitions_.end()) return;
  std::lock_guard lock(mutex_);
  if (rendered_.count(name) || pending_.count(name)) return;
  pending_.emplace(name, std::async(std::launch::async, [this, name, &definition = def->second] {
                           return Render(name, definition);
                         }).share());
}

std::vector<std::string> SoundLibrary::Names() const {
  std::vector<std::string> names;
  for (auto& [name, d] : definitions_) names.push_back(name);
  return names;
}

DataErrors SoundLibrary::ErrorsOf(const std::string& name) const {
  DataErrors out;
  auto it = files_.find(name);
  if (it == files_.end()) return out;
  for (auto& e : errors_)
    if (e.file == it->second) out.push_back(e);
  return out;
}

}  // namespace mox
