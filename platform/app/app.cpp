#include "platform/app/app.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/engine_systems.h"
#include "platform/app/periodic_screenshots.h"
#include "platform/app/scene_scripts.h"
#include "platform/app/screen_systems.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/wav_file.h"
#include "platform/base/data_paths.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "platform/online/online_store_url.h"
#include "platform/render/window.h"
#include "platform/save/save_command.h"

namespace mox {

namespace {

constexpr const char* kUsage =
    "usage: moxquest [--scene NAME] [--headless] [--frames N] [--frame-time S] [--exit-on-scene NAME]\n"
    "                [--max-seconds S] [--seed N] [--data-dir DIR] [--check-data] [--screenshot FILE]\n"
    "                [--script FILE] [--store-url URL] [--resolution WIDTHxHEIGHT] [--verbose]\n"
    "                [--scene-scripts FILE] [--screenshot-every SECONDS DIR]\n"
    "       moxquest --render-music NAME FILE   (a sound of data/sounds/ as a 16-bit WAV file)\n"
    "       moxquest save get KEY | save set KEY VALUE --int|--float|--string | save dump | save import "
    "FILE\n"
    "       moxquest --help\n";

// Longer frames would make the audio and physics catch up on more than a stalled frame ever brings; the
// windowed loop cuts real frames to the same length.
constexpr double kLongestFrameSeconds = 0.25;
// About four months: a bound that still catches a slip of the keyboard.
constexpr double kLongestRunSeconds = 1e7;

struct Args {
  std::optional<std::string> scene;
  bool headless = false;
  std::optional<long> frames;
  std::optional<float> frameTime;  // headless runs default to 1/60; windowed ones to the real time
  std::optional<std::string> exitOnScene;
  std::optional<double> maxSeconds;
  std::optional<uint64_t> seed;
  std::optional<std::filesystem::path> dataDir;
  std::optional<std::filesystem::path> screenshot;
  std::optional<std::filesystem::path> script;
  std::optional<std::filesystem::path> sceneScripts;
  std::optional<std::pair<double, std::filesystem::path>> screenshotEvery;  // seconds, folder
  std::string storeUrl;  // empty: the player's online settings decide
  int width = 0;         // --resolution; 0: the project's display size
  int height = 0;
  bool checkData = false;
  bool verbose = false;
  bool help = false;
  std::optional<std::pair<std::string, std::filesystem::path>> renderMusic;  // sound name, WAV file
  std::vector<std::string> save;                                             // words after "save"
};

// S whole, as a number of type T.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// The folder a file is to be written into exists (the run would otherwise only fail at its end).
bool FolderExists(const std::filesystem::path& file) {
  std::error_code ec;
  const auto folder = file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path();
  return std::filesystem::is_directory(folder, ec);
}

std::optional<Args> Parse(int argc, char** argv) {
  Args a;
  std::vector<std::string> words(argv + 1, argv + argc);
  bool inSave = false;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    // A flag's value never starts with "--": that is the next flag, and the value is missing.
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= words.size() || words[i + 1].starts_with("--")) {
        std::cerr << w << " needs a value\n";
        return std::nullopt;
      }
      return words[++i];
    };
    auto seconds = [&](double longest) -> std::optional<double> {
      auto v = value();
      double s = 0;
      if (!v) return std::nullopt;
      if (!ParseNumber(*v, s) || !(s > 0) || !(s <= longest)) {
        std::cerr << w << " needs a number of seconds above 0 and at most " << longest << "\n";
        return std::nullopt;
      }
      return s;
    };
    if (w == "--data-dir") {
      auto v = value();
      if (!v) return std::nullopt;
      if (v->empty()) {
        std::cerr << "--data-dir needs a folder (an empty name would mean the current folder)\n";
        return std::nullopt;
      }
      a.dataDir = *v;
    } else if (inSave) {
      a.save.push_back(w);
    } else if (w == "save" && a.save.empty()) {
      inSave = true;
    } else if (w == "--help" || w == "-h") {
      a.help = true;
    } else if (w == "--headless") {
      a.headless = true;
    } else if (w == "--verbose") {
      a.verbose = true;
    } else if (w == "--check-data") {
      a.checkData = true;
    } else if (w == "--render-music") {
      if (i + 2 >= words.size()) {
        std::cerr << w << " needs a sound name and a file\n";
        return std::nullopt;
      }
      a.renderMusic = {{words[i + 1], words[i + 2]}};
      i += 2;
    } else if (w == "--screenshot") {
      auto v = value();
      if (!v) return std::nullopt;
      std::error_code ec;
      if (v->empty() || std::filesystem::is_directory(*v, ec) || !FolderExists(*v)) {
        std::cerr << "--screenshot needs a file in a folder that exists, not \"" << *v << "\"\n";
        return std::nullopt;
      }
      a.screenshot = std::filesystem::path(*v);
    } else if (w == "--script") {
      auto v = value();
      if (!v) return std::nullopt;
      a.script = std::filesystem::path(*v);
    } else if (w == "--scene-scripts") {
      auto v = value();
      if (!v) return std::nullopt;
      a.sceneScripts = std::filesystem::path(*v);
    } else if (w == "--screenshot-every") {
      const auto s = seconds(kLongestRunSeconds);
      if (!s) return std::nullopt;
      auto v = value();
      if (!v) return std::nullopt;
      std::error_code ec;
      if (!std::filesystem::is_directory(*v, ec)) {
        std::cerr << "--screenshot-every needs a folder that exists, not \"" << *v << "\"\n";
        return std::nullopt;
      }
      a.screenshotEvery = {{*s, std::filesystem::path(*v)}};
    } else if (w == "--store-url") {
      auto v = value();
      if (!v || !OnlineStoreUrl::Parse(*v)) {
        std::cerr << "--store-url needs http://HOST[:PORT][/PATH] or https://...\n";
        return std::nullopt;
      }
      a.storeUrl = *v;
    } else if (w == "--resolution") {
      auto v = value();
      const size_t x = v ? v->find('x') : std::string::npos;
      int width = 0, height = 0;
      if (x == std::string::npos || !ParseNumber(v->substr(0, x), width) ||
          !ParseNumber(v->substr(x + 1), height) || width < 1 || height < 1 || width > 16384 ||
          height > 16384) {
        std::cerr << "--resolution needs WIDTHxHEIGHT in pixels, such as 1280x720\n";
        return std::nullopt;
      }
      a.width = width;
      a.height = height;
    } else if (w == "--scene" || w == "--exit-on-scene") {
      auto v = value();
      if (!v) return std::nullopt;
      (w == "--scene" ? a.scene : a.exitOnScene) = *v;
    } else if (w == "--frames") {
      auto v = value();
      long n = 0;
      if (!v || !ParseNumber(*v, n) || n < 0) {
        std::cerr << w << " needs a whole number of frames\n";
        return std::nullopt;
      }
      a.frames = n;
    } else if (w == "--seed") {
      auto v = value();
      uint64_t n = 0;
      if (!v || !ParseNumber(*v, n)) {
        std::cerr << w << " needs a whole number from 0 to " << std::numeric_limits<uint64_t>::max() << "\n";
        return std::nullopt;
      }
      a.seed = n;
    } else if (w == "--frame-time") {
      const auto s = seconds(kLongestFrameSeconds);
      if (!s) return std::nullopt;
      a.frameTime = float(*s);
    } else if (w == "--max-seconds") {
      const auto s = seconds(kLongestRunSeconds);
      if (!s) return std::nullopt;
      a.maxSeconds = *s;
    } else {
      std::cerr << "unknown argument " << w << "\n";
      return std::nullopt;
    }
  }
  if (inSave && a.save.empty()) {
    std::cerr << "save needs a command\n";
    return std::nullopt;
  }
  return a;
}

// Without a display SDL falls back to a driver that draws nowhere: a player would wait for a window that
// never comes. Asking for that driver by name (SDL_VIDEODRIVER) is a choice, not a fallback.
bool DisplayFound() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::cerr << "error: no display: " << SDL_GetError() << "\n";
    return false;
  }
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
    std::cerr
        << "error: no display was found (SDL would draw with its " << driver
        << " driver, which shows nothing); run with --headless, or where DISPLAY or WAYLAND_DISPLAY is set\n";
    return false;
  }
  return true;
}

// Writes the sound as a WAV file and prints what a listener would want to know about it: its length, its
// peak and the samples that its voices drove past full scale.
int RenderSound(Engine& engine, const std::string& name, const std::filesystem::path& file) {
  const SoundLibrary& sounds = engine.System<AudioSystem>()->Sounds();
  if (!sounds.Has(name)) {
    std::cerr << (sounds.Defined(name) ? "the sound \"" + name + "\" is broken (see the log)"
                                       : "no sound named \"" + name + "\" in data/sounds/")
              << "\n";
    return 1;
  }
  const ClipPtr clip = sounds.Clip(name);
  std::string error;
  if (!WriteWav(file, *clip, error)) {
    std::cerr << error << "\n";
    return 1;
  }
  float peak = 0;
  for (float v : clip->samples) peak = std::max(peak, std::abs(v));
  std::cout << name << ": " << (clip->music ? "music" : "effect") << ", " << clip->Length() << " s, "
            << clip->samples.size() << " samples, peak "
            << (peak > 0 ? std::to_string(20 * std::log10(peak)) + " dBFS" : std::string("silent")) << ", "
            << clip->clipped << " clipped\n";
  return 0;
}

}  // namespace

int RunApp(int argc, char** argv, const std::function<void(BehaviourRegistry&)>& registerBehaviours) {
  auto args = Parse(argc, argv);
  if (!args) {
    std::cerr << kUsage;
    return 2;
  }
  if (args->help) {
    std::cout << kUsage;
    return 0;
  }
  // Commands that only read or write data never open a window.
  const bool windowless = args->headless || args->checkData || args->renderMusic || !args->save.empty();
  if (!windowless && !DisplayFound()) return 1;
  // A script that cannot be played stops the run before it starts anything.
  auto loaded = [](auto load, const std::filesystem::path& file) {
    DataErrors errors;
    auto out = load(file, errors);
    for (auto& e : errors) std::cerr << e.Text() << "\n";
    return out;
  };
  std::optional<InputScript> script;
  if (args->script && !(script = loaded(InputScript::Load, *args->script))) return 2;
  std::optional<SceneScripts> sceneScripts;
  if (args->sceneScripts && !(sceneScripts = loaded(SceneScripts::Load, *args->sceneScripts))) return 2;
  EngineOptions options;
  options.gameData = FindGameData();
  if (options.gameData.empty()) {
    std::cerr << "error: the game's data folder (with project.json) was not found\n";
    return 1;
  }
  // Checking the data touches none of the player's files unless a folder is named.
  if (!args->checkData || args->dataDir) options.userData = UserDataDir(args->dataDir);
  options.storeUrl = args->storeUrl;
  // A fixed frame time asks for the frames a headless run plays, which never outrun a scene's loading.
  options.waitForLoads = args->headless || args->frameTime;
  if (args->seed) {
    options.seed = *args->seed;
    options.seeded = true;
  }
  // The save commands print their result on stdout; keep the log quiet there unless something fails.
  options.logToStderr = true;
  Engine engine(options, registerBehaviours);
  engine.GetLog().SetVerbose(args->verbose);
  InstallSystems(engine, SystemOptions{windowless, args->width, args->height});

  if (!args->save.empty()) return RunSaveCommand(args->save, engine.Store(), std::cout, engine.GetLog());
  if (args->renderMusic) return RenderSound(engine, args->renderMusic->first, args->renderMusic->second);

  if (args->checkData) {
    // Every loader has logged its own errors by now; scenes and templates are read on demand, so they are
    // read here. Any error at all fails the check.
    Log& log = engine.GetLog();
    for (auto& e : engine.Library().CheckAll()) log.Error(e.Text());
    if (!engine.Library().SceneExists(engine.Project().firstScene))
      log.Error(
          DataError{"project.json", "/firstScene", "no scene named \"" + engine.Project().firstScene + "\""}
              .Text());
    const size_t errors = log.ErrorCount();
    std::cerr << (errors == 0 ? "data ok\n" : std::to_string(errors) + " data error(s)\n");
    return errors == 0 ? 0 : 1;
  }

  Window& window = *engine.System<Window>();
  if (args->screenshot) window.KeepLastFrame(true);

  const std::string first = args->scene.value_or(engine.Project().firstScene);
  if (!engine.LoadSceneNow(first)) return 1;
  if (script) engine.System<Input>()->Play(std::move(*script));
  std::optional<PeriodicScreenshots> shots;
  if (args->screenshotEvery) shots.emplace(args->screenshotEvery->second, args->screenshotEvery->first);
  if (sceneScripts) sceneScripts->AfterFrame(engine);
  auto runFrame = [&](float seconds) {
    if (shots) shots->BeforeFrame(engine, seconds);
    engine.RunFrame(seconds);
    if (sceneScripts) sceneScripts->AfterFrame(engine);
  };

  auto reachedExit = [&] { return args->exitOnScene && engine.ActiveScene() == *args->exitOnScene; };
  int code = 0;
  // The run ends when a stop condition holds; every condition is tested before each frame.
  auto stop = [&](long frame) {
    if (engine.QuitRequested() || window.CloseRequested() || reachedExit()) return true;
    if (args->frames && frame >= *args->frames) return true;
    if (args->maxSeconds && engine.GetTime().unscaledTime >= *args->maxSeconds) {
      // Without a scene to reach, the bound only ends the run.
      if (args->exitOnScene) {
        std::cerr << "scene \"" << *args->exitOnScene << "\" not reached within " << *args->maxSeconds
                  << " s\n";
        code = 3;
      }
      return true;
    }
    return false;
  };
  if (args->headless) {
    for (long frame = 0; !stop(frame); ++frame) runFrame(args->frameTime.value_or(1.0f / 60.0f));
  } else {
    // Each frame gets the real time since the one before, or exactly --frame-time; the loop sleeps to keep
    // to the target rate (with vertical sync on, presenting already waits for the display).
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    auto due = last;
    for (long frame = 0; !stop(frame); ++frame) {
      const auto now = Clock::now();
      runFrame(args->frameTime.value_or(
          std::min(std::chrono::duration<float>(now - last).count(), float(kLongestFrameSeconds))));
      last = now;
      const int fps = window.TargetFrameRate();
      if (fps > 0) {
        due += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
        const auto after = Clock::now();
        if (due < after - std::chrono::milliseconds(100)) due = after;  // far behind: do not rush to catch up
        std::this_thread::sleep_until(due);
      }
    }
  }
  if (args->screenshot && !window.SaveLastFrame(*args->screenshot)) code = code ? code : 1;
  if (shots)
    engine.GetLog().Info(std::to_string(shots->Taken()) + " screenshots in " +
                         args->screenshotEvery->second.string() + ", the run stopped in " +
                         engine.ActiveScene() + " after " + std::to_string(engine.GetTime().unscaledTime) +
                         " s");
  if (!engine.QuitRequested()) engine.Quit();
  return code;
}

}  // namespace mox
