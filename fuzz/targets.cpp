#include "fuzz/targets.h"

#include <httplib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <span>
#include <sstream>
#include <string_view>

#include "core/save_keys.h"
#include "core/scene_names.h"
#include "course/course_string.h"
#include "fuzz/target_support.h"
#include "game/game_behaviours.h"
#include "platform/app/engine_systems.h"
#include "platform/audio/sound_effect.h"
#include "platform/audio/sound_music.h"
#include "platform/base/data_file.h"
#include "platform/base/data_paths.h"
#include "platform/base/palette.h"
#include "platform/engine/build_settings.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/input/input_bindings.h"
#include "platform/input/input_script.h"
#include "platform/online/online_settings.h"
#include "platform/online/online_store.h"
#include "platform/online/online_store_url.h"
#include "platform/online/online_wire.h"
#include "platform/physics/physics_settings.h"
#include "platform/render/animation_controller.h"
#include "platform/render/screen_settings.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_sheet.h"
#include "platform/save/save_command.h"
#include "platform/save/save_store.h"
#include "server/store/api.h"
#include "server/store/record_store.h"

namespace mox::fuzz {

namespace fs = std::filesystem;

fs::path WorkFolder(const std::string& name) {
  return fs::temp_directory_path() / ("moxfuzz-" + name + "-" + std::to_string(getpid()));
}

const store::ClassTable& Classes() {
  static const store::ClassTable classes =
      store::ClassTable::load((FindGameData() / OnlineStore::kClassesFile).string());
  return classes;
}

namespace {

// The bytes split at each line "-----"; at least COUNT parts, the missing ones empty.
std::vector<std::string> SplitInput(const uint8_t* data, size_t size, size_t count) {
  static constexpr std::string_view kSeparator = "\n-----\n";
  std::vector<std::string> parts;
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  for (size_t at; (at = rest.find(kSeparator)) != std::string_view::npos;) {
    parts.emplace_back(rest.substr(0, at));
    rest.remove_prefix(at + kSeparator.size());
  }
  parts.emplace_back(rest);
  if (parts.size() < count) parts.resize(count);
  return parts;
}

void WriteFile(const fs::path& file, std::string_view bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

// One engine per process: building one per input would measure start-up, not the parsers.
class FuzzWorld {
 public:
  FuzzWorld() : dir_(WorkFolder("game")) {
    EngineOptions options;
    options.gameData = FindGameData();
    options.userData = dir_;
    options.logToStderr = false;
    options.seeded = true;
    engine_ = std::make_unique<Engine>(options, RegisterGameBehaviours);
    InstallSystems(*engine_, SystemOptions{true});
  }
  ~FuzzWorld() {
    engine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  Engine& engine() { return *engine_; }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::filesystem::path dir_;
  std::unique_ptr<Engine> engine_;
};

FuzzWorld& World() {
  static FuzzWorld world;
  return world;
}

// The record server's storage and request handling on a file in a folder of its own. Requests that
// create records are most of what the fuzzer sends, so the file is started afresh now and then to keep it
// small and fast.
class StoreWorld {
 public:
  static constexpr const char* kKey = "fuzz-key-0123456789abcdef";

  StoreWorld() : dir_(WorkFolder("store")) { Reopen(); }
  ~StoreWorld() {
    api_.reset();
    store_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // The reference holds only until a later call reopens the store: calls 1 to 4095 return the same
  // Api, and call 4096 replaces it before returning.
  store::Api& NextApi() {
    if (++requests_ % kRequestsPerFile == 0) Reopen();
    return *api_;
  }

  // PATH with the placeholders replaced by the objectIds of the records made for them.
  std::string WithIds(std::string path) const {
    // The search resumes after the inserted id, so replaced text is not scanned again and the loop
    // ends even if an id contained the placeholder.
    for (const auto& [placeholder, id] : ids_)
      for (size_t at = path.find(placeholder); at != std::string::npos;
           at = path.find(placeholder, at + id.size()))
        path.replace(at, placeholder.size(), id);
    return path;
  }

 private:
  static constexpr long kRequestsPerFile = 4096;

  void Reopen() {
    api_.reset();
    store_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
    std::filesystem::create_directories(dir_);
    store_ = store::RecordStore::open(Classes(), store::sqlite_database((dir_ / "store.sqlite").string()),
                                      store::StoreOptions{.connections = 1});
    api_ = std::make_unique<store::Api>(
        *store_, store::ApiOptions{.requests_per_second = 0, .counter_changes_per_minute = 0});
    ids_.clear();
    const std::pair<const char*, const char*> made[] = {
        {"{course}", "OnlineCourse"}, {"{score}", "EndlessHighScore"}, {"{sousa}", "Sousa"}};
    for (const auto& [placeholder, className] : made) {
      const store::RecordClass& recordClass = *Classes().find(className);
      const store::FieldChange id{.field = *recordClass.field_index("ID"), .increment = false, .value = "0"};
      ids_.emplace_back(placeholder, store_->create(recordClass, std::span(&id, 1), kKey).object_id);
    }
  }

  std::filesystem::path dir_;
  std::unique_ptr<store::RecordStore> store_;
  std::unique_ptr<store::Api> api_;
  std::vector<std::pair<std::string, std::string>> ids_;
  long requests_ = 0;
};

StoreWorld& Store() {
  static StoreWorld world;
  return world;
}

// An engine on a copy of the game's data, whose templates folder takes one fuzzed template at a time. Its
// library keeps every template it planned, so it is built afresh now and then.
class TemplateWorld {
 public:
  TemplateWorld() : dir_(WorkFolder("templates")) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::copy(FindGameData(), dir_ / "data", fs::copy_options::recursive);
    Reopen();
  }
  ~TemplateWorld() {
    engine_.reset();
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Writes BYTES as a template not planned before and returns its name.
  std::string Write(std::string_view bytes) {
    if (++count_ % kTemplatesPerEngine == 0) Reopen();
    const std::string name = "Fuzz" + std::to_string(count_);
    WriteFile(dir_ / "data" / "templates" / (name + ".json"), bytes);
    return name;
  }
  void Remove(const std::string& name) { fs::remove(dir_ / "data" / "templates" / (name + ".json")); }
  Engine& engine() { return *engine_; }

 private:
  static constexpr long kTemplatesPerEngine = 2048;

  void Reopen() {
    engine_.reset();
    EngineOptions options;
    options.gameData = dir_ / "data";
    options.logToStderr = false;
    options.seeded = true;
    engine_ = std::make_unique<Engine>(options, RegisterGameBehaviours);
    InstallSystems(*engine_, SystemOptions{true});
    engine_->LoadSceneFromJson(nlohmann::json::parse(R"({"entities": []})"), "Fuzz");
  }

  fs::path dir_;
  std::unique_ptr<Engine> engine_;
  long count_ = 0;
};

TemplateWorld& Templates() {
  static TemplateWorld world;
  return world;
}

// The next line of TEXT (without its newline); TEXT moves past it.
std::string_view NextLine(std::string_view& text) {
  // Without a newline, `end` is npos: the whole text is the line and TEXT becomes empty. For "find
  // A 200\n{}", the line is "find A 200" and "{}" remains.
  const size_t end = text.find('\n');
  const std::string_view line = text.substr(0, end);
  text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  return line;
}

// Reads every value the way the game's screens do, and makes a save of a change to it.
void ReadBack(OnlineRecord record) {
  for (const auto& [name, value] : record.Fields()) {
    (void)value.ToText();
    (void)value.ToInt();
    (void)value.ToDouble();
  }
  if (record.CreatedAt()) (void)OnlineValue(*record.CreatedAt()).ToText();
  if (record.UpdatedAt()) (void)OnlineValue(*record.UpdatedAt()).ToText();
  for (const char* counter : {"play", "star"}) {
    const int64_t count = record.Get(counter).ToInt();
    record.Set(counter, count == std::numeric_limits<int64_t>::max() ? count : count + 1);
  }
  record.Set("Name", record.Get("Name").ToText() + "!");
  (void)SaveRequest(Classes(), record);
}

}  // namespace

void SceneLoader(const uint8_t* data, size_t size) {
  // The last argument turns exceptions off, so malformed JSON comes back as a discarded value and
  // the input is skipped.
  auto json = nlohmann::json::parse(data, data + size, nullptr, false);
  if (json.is_discarded()) return;
  Engine& engine = World().engine();
  // One frame is run so that the behaviours of the new scene execute as well as load.
  if (engine.LoadSceneFromJson(json, "Fuzz")) engine.RunFrame(1.0f / 60);
}

void Template(const uint8_t* data, size_t size) {
  TemplateWorld& world = Templates();
  const std::string name = world.Write(std::string_view(reinterpret_cast<const char*>(data), size));
  Engine& engine = world.engine();
  DataErrors errors;
  if (engine.Library().Template(name, errors)) {
    if (Entity* spawned = engine.Spawn(name, {1, 2}, 30)) {
      engine.RunFrame(1.0f / 60);
      engine.Destroy(*spawned);
      engine.RunFrame(1.0f / 60);
    }
  }
  world.Remove(name);
}

void ProjectSettings(const uint8_t* data, size_t size) {
  DataErrors errors;
  const auto json =
      ParseDataJson(std::string_view(reinterpret_cast<const char*>(data), size), "project.json", errors);
  if (!json) return;
  const fs::path file = World().dir() / "project.json";
  WriteFile(file, std::string_view(reinterpret_cast<const char*>(data), size));
  const mox::ProjectSettings project = mox::ProjectSettings::Load(file, errors);
  PhysicsSettings::Read(project, errors);
  const SpriteLibrary* sprites = World().engine().System<SpriteLibrary>();
  ScreenSettings::Parse(project.raw, sprites->GetPalette(), errors);
  InputBindings::Parse(project.raw, errors);
  for (const DataError& e : errors) (void)e.Text();
}

void SpriteSheet(const uint8_t* data, size_t size) {
  const auto parts = SplitInput(data, size, 2);
  const fs::path file = World().dir() / "palette.txt";
  WriteFile(file, parts[0]);
  DataErrors errors;
  const Palette palette = Palette::Load(file, errors);
  std::istringstream sheet(parts[1]);
  if (auto parsed = mox::SpriteSheet::Parse("Fuzz", sheet, palette, "sprites/Fuzz.txt", errors)) {
    (void)parsed->FindFrame("walk");
    if (parsed->AtlasRgba().size() != size_t(parsed->AtlasWidth()) * size_t(parsed->AtlasHeight()) * 4)
      std::abort();
  }
}

void AnimationController(const uint8_t* data, size_t size) {
  DataErrors errors;
  const auto json = ParseDataJson(std::string_view(reinterpret_cast<const char*>(data), size),
                                  "animations/Fuzz.json", errors);
  if (!json) return;
  const SpriteLibrary& sprites = *World().engine().System<SpriteLibrary>();
  mox::AnimationController::Parse("Fuzz", *json, sprites, "animations/Fuzz.json", errors);
}

void Sound(const uint8_t* data, size_t size) {
  if (size == 0) return;
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string error;
  (void)ParseNotes(rest, error);
  DataErrors errors;
  const auto json = ParseDataJson(rest, "sounds/Fuzz.json", errors);
  if (!json) return;
  // Rendering costs its length in samples; the parsers are what is fuzzed, rendering only briefly.
  constexpr double kLongestRendered = 2;
  if (data[0] % 2 == 0) {
    if (auto effect = ParseSoundEffect(*json, "sounds/Fuzz.sfx.json", errors);
        effect && effect->Length() <= kLongestRendered)
      RenderSoundEffect(*effect, "Fuzz");
  } else if (auto music = ParseMusic(*json, "sounds/Fuzz.music.json", errors);
             music && music->Length() <= kLongestRendered) {
    RenderMusic(*music, "Fuzz");
  }
}

void Settings(const uint8_t* data, size_t size) {
  const auto parts = SplitInput(data, size, 2);
  const fs::path folder = World().dir() / "settings";
  fs::create_directories(folder);
  WriteFile(folder / "build_settings.json", parts[0]);
  WriteFile(folder / OnlineSettings::kFileName, parts[1]);
  DataErrors errors;
  BuildSettings::Load(folder / "build_settings.json", errors);
  Log log;
  log.SetStderr(false);
  const OnlineSettings settings = OnlineSettings::Load(folder, "", log);
  if (!settings.storeUrl.empty() && !OnlineStoreUrl::Parse(settings.storeUrl)) std::abort();
}

void StoreUrl(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // A parsed address reads back the same way.
  if (const auto url = OnlineStoreUrl::Parse(text); url && !OnlineStoreUrl::Parse(text)) std::abort();
}

void SaveSet(const uint8_t* data, size_t size) {
  const auto parts = SplitInput(data, size, 3);
  Log log;
  log.SetStderr(false);
  // In memory: the words are what is fuzzed, not the disk.
  SaveStore store({}, log);
  std::ostringstream out;
  const int code = RunSaveCommand({"set", parts[0], parts[1], parts[2]}, store, out, log);
  // Nothing in memory is durable: a value that was taken still fails the command, and nothing else
  // changes the store.
  if (code == 0 || (code == 2) != store.All().empty()) std::abort();
}

void SaveFile(const uint8_t* data, size_t size) {
  const auto parts = SplitInput(data, size, 2);
  const fs::path folder = World().dir() / "savefile";
  std::error_code ec;
  fs::remove_all(folder, ec);
  fs::create_directories(folder);
  WriteFile(folder / "save.sqlite", parts[0]);
  if (!parts[1].empty()) WriteFile(folder / "save.sqlite-wal", parts[1]);
  Log log;
  log.SetStderr(false);
  std::vector<std::pair<std::string, SaveStore::Value>> seen;
  bool saved = false;
  {
    SaveStore store(folder, log);
    seen = store.All();
    store.SetString("FuzzKey", "written");
    // A file that cannot be read is never written over.
    if (!store.Readable()) {
      if (store.Save()) std::abort();
      return;
    }
    // A file can be read and still refuse writes (its header asks for a newer writer): the save then
    // reports the failure, and what was read must still be there.
    saved = store.Save();
  }
  SaveStore reopened(folder, log);
  if (!reopened.Readable() || (saved && reopened.GetString("FuzzKey", "") != "written")) std::abort();
  // Whatever the first open read survives, except where it was only kept in memory.
  for (const auto& [key, value] : seen)
    if (key != "FuzzKey" && !reopened.Has(key)) std::abort();
}

void InputScript(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  DataErrors errors;
  auto script = mox::InputScript::Parse(in, "fuzz.txt", errors);
  if (!script) return;
  Engine& engine = World().engine();
  engine.System<Input>()->Play(std::move(*script));
  for (int frame = 0; frame < 4; ++frame) engine.RunFrame(0.25f);
}

void SaveImport(const uint8_t* data, size_t size) {
  const auto file = World().dir() / "import.json";
  // The stream is a temporary, closed at the end of this statement, so the bytes are on disk
  // before the import opens the file.
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
  std::ostringstream out;
  RunSaveCommand({"import", file.string()}, World().engine().Store(), out, World().engine().GetLog());
}

void StoreApi(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string_view line = NextLine(text);
  const std::string key(NextLine(text));
  // For "GET /a?b=1", the method is "GET" and the target "/a?b=1". With no space, the whole line
  // is the method and the target is empty.
  const size_t space = line.find(' ');
  const std::string method(line.substr(0, space));
  const std::string_view target =
      space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
  // The split comes before decoding, so an encoded "%3F" stays in the path and does not start a
  // query. Placeholders are replaced after decoding, so a percent-encoded "{course}" works too.
  const size_t question = target.find('?');
  // As the HTTP layer hands requests over: the path percent-decoded, the query split into parameters.
  const std::string path =
      Store().WithIds(httplib::detail::decode_url(std::string(target.substr(0, question)), false));
  httplib::Params parsed;
  if (question != std::string_view::npos)
    httplib::detail::parse_query_text(std::string(target.substr(question + 1)), parsed);
  const std::vector<std::pair<std::string, std::string>> params(parsed.begin(), parsed.end());

  const store::ApiResponse response = Store().NextApi().handle(store::ApiRequest{
      .method = method, .path = path, .params = params, .key = key, .body = text, .client = "fuzz"});
  // Whatever was asked, the answer is a status and a JSON body.
  if (response.status < 200 || response.status > 599) std::abort();
  if (nlohmann::json::parse(response.body, nullptr, false).is_discarded()) std::abort();
}

void OnlineAnswer(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::istringstream header{std::string(NextLine(text))};
  std::string kind, className;
  int status = 0;
  header >> kind >> className >> status;
  const OnlineResponse response{status, std::string(text), false, {}};

  if (kind == "find") {
    const OnlineFindAnswer answer = ReadFindAnswer(Classes(), className, response);
    if (answer.error && !answer.records.empty()) std::abort();
    for (const OnlineRecord& record : answer.records) ReadBack(record);
    return;
  }
  OnlineRecord sent(className);
  if (kind == "update")
    sent = OnlineRecord::Stored(className, "abcdefghij", {}, {}, {{"play", OnlineValue(4)}});
  sent.Set("play", 5);
  sent.Set("Name", "Mox");
  const OnlineSaveAnswer answer = ReadSaveAnswer(Classes(), sent, response);
  if (answer.error.has_value() == answer.saved.has_value()) std::abort();
  if (answer.saved) ReadBack(*answer.saved);
}

void CourseText(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string written = course::WriteCourse(course::ReadCourse(text));
  if (course::WriteCourse(course::ReadCourse(written)) != written) std::abort();
  if (course::ShortForm(text).size() > course::kShortLength) std::abort();
  (void)course::PastedCourseProblem(text);
  Engine& engine = World().engine();
  engine.Store().SetInt(save_keys::kMakeData, 1);
  engine.Store().SetString(save_keys::Make(1), std::string(text));
  if (!engine.LoadSceneNow(scenes::kCourseMakePlay)) return;
  for (int i = 0; i < 3; ++i) engine.RunFrame(0.02f);
}

}  // namespace mox::fuzz
