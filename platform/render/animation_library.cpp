#include "platform/render/animation_library.h"

#include <algorithm>
#include <vector>

#include "platform/base/data_file.h"

namespace mox {

AnimationLibrary::AnimationLibrary(const std::filesystem::path& dataDir, const SpriteLibrary& sprites) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (auto& entry : std::filesystem::directory_iterator(dataDir / "animations", ec))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (auto& f : files) {
    const std::string file = "animations/" + f.filename().string();
    const auto j = ReadDataJson(f, file, errors_);
    if (!j) continue;
    if (auto c = AnimationController::Parse(f.stem().string(), *j, sprites, file, errors_))
      controllers_.emplace(f.stem().string(), std::move(*c));
  }
}

const AnimationController* AnimationLibrary::Find(const std::string& name) const {
  auto it = controllers_.find(name);
  return it == controllers_.end() ? nullptr : &it->second;
}

}  // namespace mox
