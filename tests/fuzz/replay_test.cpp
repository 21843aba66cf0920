#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "fuzz/targets.h"

namespace {

using Target = void (*)(const uint8_t*, size_t);

// Every seed and every input that ever crashed a fuzzer goes through its target again: a fixed fault that
// comes back fails here, without a fuzzing run.
TEST(FuzzReplay, NoSeedOrPastCrashBreaksItsParserAgain) {
  namespace f = mox::fuzz;
  // Every target of fuzz/CMakeLists.txt.
  std::map<std::string, Target> targets{{"scene_loader", f::SceneLoader},
                                        {"template", f::Template},
                                        {"project_settings", f::ProjectSettings},
                                        {"sprite_sheet", f::SpriteSheet},
                                        {"animation_controller", f::AnimationController},
                                        {"sound", f::Sound},
                                        {"settings", f::Settings},
                                        {"store_url", f::StoreUrl},
                                        {"save_set", f::SaveSet},
                                        {"save_file", f::SaveFile},
                                        {"input_script", f::InputScript},
                                        {"save_import", f::SaveImport},
                                        {"store_api", f::StoreApi},
                                        {"online_answer", f::OnlineAnswer},
                                        {"course_text", f::CourseText}};
#ifdef MOX_FUZZ_HTTP
  // Built with the record server program only.
  targets.emplace("http_request", f::HttpRequest);
#endif
  std::ifstream list(std::filesystem::path(MOX_FUZZ_DIR) / "CMakeLists.txt");
  const std::string listed((std::istreambuf_iterator<char>(list)), std::istreambuf_iterator<char>());
  for (auto& [name, target] : targets)
    EXPECT_NE(listed.find(" " + name + ":"), std::string::npos) << name << " is not built as a fuzz target";
  int replayed = 0;
  for (auto& [name, target] : targets) {
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(MOX_FUZZ_DIR) / "corpus" / name))
        << name << " has no seed corpus";
    for (const char* kind : {"corpus", "regressions"}) {
      const auto dir = std::filesystem::path(MOX_FUZZ_DIR) / kind / name;
      if (!std::filesystem::is_directory(dir)) continue;
      for (auto& entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(entry.path().string());
        target(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        ++replayed;
      }
    }
  }
  EXPECT_GE(replayed, 40) << "the seed corpus is missing";
}

}  // namespace
