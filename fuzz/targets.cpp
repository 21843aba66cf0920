#include "fuzz/targets.h"

#include <httplib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <span>
#include <sstream>
#include <string_view>

#include "game/game_behaviours.h"
#include "platform/app/engine_systems.h"
#include "platform/base/data_paths.h"
#include "platform/engine/engine.h"
#include "platform/online/online_store.h"
#include "platform/online/online_wire.h"
#include "platform/save/save_command.h"
#include "server/store/api.h"
#include "server/store/record_store.h"

namespace mox::fuzz {

namespace {

// One engine per process: building one per input would measure start-up, not the parsers.
class FuzzWorld {
 public:
  FuzzWorld() : dir_(std::filesystem::temp_directory_path() / ("moxfuzz-" + std::to_string(getpid()))) {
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

// The game's record classes, as its online store reads them.
const store::ClassTable& Classes() {
  static const store::ClassTable classes =
      store::ClassTable::load((FindGameData() / OnlineStore::kClassesFile).string());
  return classes;
}

// The record server's storage and request handling on a file in a folder of its own. Requests that
// create records are most of what the fuzzer sends, so the file is started afresh now and then to keep it
// small and fast.
class StoreWorld {
 public:
  static constexpr const char* kKey = "fuzz-key-0123456789abcdef";

  StoreWorld()
      : dir_(std::filesystem::temp_directory_path() / ("moxfuzz-store-" + std::to_string(getpid()))) {
    Reopen();
  }
  ~StoreWorld() {
    api_.reset();
    store_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  store::Api& NextApi() {
    if (++requests_ % kRequestsPerFile == 0) Reopen();
    return *api_;
  }

  // PATH with the placeholders replaced by the objectIds of the records made for them.
  std::string WithIds(std::string path) const {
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

// The next line of TEXT (without its newline); TEXT moves past it.
std::string_view NextLine(std::string_view& text) {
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
  auto json = nlohmann::json::parse(data, data + size, nullptr, false);
  if (json.is_discarded()) return;
  Engine& engine = World().engine();
  if (engine.LoadSceneFromJson(json, "Fuzz")) engine.RunFrame(1.0f / 60);
}

void SaveImport(const uint8_t* data, size_t size) {
  const auto file = World().dir() / "import.json";
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
  std::ostringstream out;
  RunSaveCommand({"import", file.string()}, World().engine().Store(), out, World().engine().GetLog());
}

void StoreApi(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string_view line = NextLine(text);
  const std::string key(NextLine(text));
  const size_t space = line.find(' ');
  const std::string method(line.substr(0, space));
  const std::string_view target =
      space == std::string_view::npos ? std::string_view() : line.substr(space + 1);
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

}  // namespace mox::fuzz
