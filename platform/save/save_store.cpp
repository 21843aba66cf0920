#include "platform/save/save_store.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cctype>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <limits>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <thread>
#include <unordered_map>

#include "platform/base/log.h"
#include "platform/save/save_file_check.h"

namespace mox {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Entries = std::unordered_map<std::string, SaveStore::Value>;

// Half of the one-second loss budget, so that a slow commit (fsync, WAL checkpoint) still fits in it.
constexpr auto kWriteInterval = 500ms;
// While the disk refuses writes the timer retries this seldom; Save() and Flush() always retry at once.
constexpr auto kRetryInterval = 5s;
// Another process on the same file (the `save` command while the game runs) holds its lock briefly.
constexpr int kBusyTimeoutMs = 2000;
// Every this many commits the writer copies the log into the file, which lets it stamp later commits with
// how far the file itself has got (see Marker).
constexpr int kCommitsPerCheckpoint = 32;

constexpr const char* kEntriesSchema =
    "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value, sum INTEGER) "
    "WITHOUT ROWID";
// The table of stores made before the checksums; adding the column turns it into the one above.
constexpr const char* kEntriesSchemaWithoutSums =
    "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value) WITHOUT ROWID";
// One row: the file's random id, the number of commits made to it, and a commit count that the file held
// on its own (without its write-ahead log) when the commit was made. A log belongs to a file when both
// carry the same id and the file's own count lies between the log's `base` and `seq`.
constexpr const char* kMarkerSchema =
    "CREATE TABLE store_marker(one INTEGER PRIMARY KEY CHECK (one = 1), id INTEGER NOT NULL, "
    "seq INTEGER NOT NULL, base INTEGER NOT NULL)";

struct CloseDb {
  void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Db = std::unique_ptr<sqlite3, CloseDb>;

struct FinalizeStmt {
  void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, FinalizeStmt>;

// Corrupt means the file's content is unusable; refused means the disk or the permissions stand in the way
// and the same file may work later.
struct Status {
  enum Kind { kOk, kRefused, kCorrupt };
  Kind kind = kOk;
  std::string message;
  bool ok() const { return kind == kOk; }
};

Status Refused(std::string message) {
  return {Status::kRefused, std::move(message)};
}

Status Corrupt(std::string message) {
  return {Status::kCorrupt, std::move(message)};
}

Status FromSqlite(sqlite3* db, int rc) {
  const int primary = rc & 0xff;
  const Status::Kind kind =
      (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) ? Status::kCorrupt : Status::kRefused;
  return {kind, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
}

Status Exec(sqlite3* db, const char* sql) {
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  return rc == SQLITE_OK ? Status{} : FromSqlite(db, rc);
}

Status Prepare(sqlite3* db, const char* sql, Stmt& out) {
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  out.reset(raw);
  return rc == SQLITE_OK ? Status{} : FromSqlite(db, rc);
}

// Runs a statement that yields one text row (pragmas that report their outcome).
Status QueryText(sqlite3* db, const char* sql, std::string& out) {
  Stmt stmt;
  if (Status s = Prepare(db, sql, stmt); !s.ok()) return s;
  const int rc = sqlite3_step(stmt.get());
  if (rc != SQLITE_ROW)
    return rc == SQLITE_DONE ? Refused(std::string(sql) + " gave no answer") : FromSqlite(db, rc);
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0));
  out = text ? text : "";
  return {};
}

Status CheckIntact(sqlite3* db) {
  std::string verdict;
  if (Status s = QueryText(db, "PRAGMA quick_check", verdict); !s.ok()) return s;
  if (verdict != "ok") return Corrupt(verdict);
  return {};
}

const char* KindName(const SaveStore::Value& value) {
  static constexpr const char* kNames[] = {"int", "float", "string"};
  return kNames[value.index()];
}

// ---- checksums ----

constexpr std::array<uint32_t, 256> kCrcTable = [] {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}();

uint32_t Crc(uint32_t crc, const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) crc = kCrcTable[(crc ^ bytes[i]) & 0xff] ^ (crc >> 8);
  return crc;
}

uint32_t CrcWord(uint32_t crc, uint32_t word) {
  const unsigned char bytes[4] = {static_cast<unsigned char>(word), static_cast<unsigned char>(word >> 8),
                                  static_cast<unsigned char>(word >> 16),
                                  static_cast<unsigned char>(word >> 24)};
  return Crc(crc, bytes, sizeof bytes);
}

// CRC-32 of the key and the value as the store reads them back (every NaN reads back as the quiet one).
int64_t RowSum(const std::string& key, const SaveStore::Value& value) {
  uint32_t crc = 0xffffffffu;
  crc = CrcWord(crc, static_cast<uint32_t>(key.size()));
  crc = Crc(crc, key.data(), key.size());
  crc = CrcWord(crc, static_cast<uint32_t>(value.index()));
  if (const auto* i = std::get_if<int32_t>(&value)) crc = CrcWord(crc, static_cast<uint32_t>(*i));
  if (const auto* f = std::get_if<float>(&value))
    crc = CrcWord(crc, std::isnan(*f) ? 0x7fc00000u : std::bit_cast<uint32_t>(*f));
  if (const auto* t = std::get_if<std::string>(&value)) {
    crc = CrcWord(crc, static_cast<uint32_t>(t->size()));
    crc = Crc(crc, t->data(), t->size());
  }
  return static_cast<int64_t>(~crc);
}

// ---- reading rows ----

// What a file holds: the values that read back as written, and the keys of rows that do not.
struct Reading {
  Entries entries;
  std::set<std::string> damaged;
};

std::string ColumnBytes(sqlite3_stmt* stmt, int column) {
  const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, column));
  return std::string(bytes ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
}

// One row of SELECT key, kind, value[, sum]. Rows of an unknown kind or out of range are skipped, unless
// their checksum says the store wrote them: then they, like rows failing their checksum, are damaged.
void ReadRow(sqlite3_stmt* stmt, bool withSum, Reading& out) {
  std::string key = ColumnBytes(stmt, 0);
  const std::string kind = ColumnBytes(stmt, 1);
  const int type = sqlite3_column_type(stmt, 2);
  std::optional<SaveStore::Value> value;
  if (kind == "int" && type == SQLITE_INTEGER) {
    const sqlite3_int64 v = sqlite3_column_int64(stmt, 2);
    if (v >= INT32_MIN && v <= INT32_MAX) value = static_cast<int32_t>(v);
  } else if (kind == "float" && (type == SQLITE_FLOAT || type == SQLITE_NULL)) {
    // SQLite stores NaN as NULL.
    value = type == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                : static_cast<float>(sqlite3_column_double(stmt, 2));
  } else if (kind == "string" && type == SQLITE_TEXT) {
    value = ColumnBytes(stmt, 2);
  }
  const int sumType = withSum ? sqlite3_column_type(stmt, 3) : SQLITE_NULL;
  // Rows from before the store kept checksums have none; they are taken as they read.
  const bool checked = sumType != SQLITE_NULL;
  const bool good =
      value &&
      (!checked || (sumType == SQLITE_INTEGER && sqlite3_column_int64(stmt, 3) == RowSum(key, *value)));
  if (good) {
    out.damaged.erase(key);
    out.entries.insert_or_assign(std::move(key), std::move(*value));
  } else if (checked && !out.entries.contains(key)) {
    out.damaged.insert(std::move(key));
  }
}

struct Schema {
  bool entries = false;
  bool sum = false;
  bool marker = false;
  bool Complete() const { return entries && sum && marker; }
};

// Which of the store's tables the file has. Anything else in it (other tables, indexes, triggers, or our
// tables made another way) means it is not a save store, and writing into it could fail or harm it.
Status ReadSchema(sqlite3* db, Schema& out) {
  Stmt stmt;
  if (Status s = Prepare(db, "SELECT type, name, sql FROM sqlite_schema", stmt); !s.ok()) return s;
  out = {};
  int rc;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    const std::string type = ColumnBytes(stmt.get(), 0);
    const std::string name = ColumnBytes(stmt.get(), 1);
    const std::string sql = ColumnBytes(stmt.get(), 2);
    if (type == "table" && name == "entries" && (sql == kEntriesSchema || sql == kEntriesSchemaWithoutSums)) {
      out.entries = true;
      out.sum = sql == kEntriesSchema;
    } else if (type == "table" && name == "store_marker" && sql == kMarkerSchema) {
      out.marker = true;
    } else {
      return Corrupt("not a save store: it holds the " + type + " \"" + name + "\"");
    }
  }
  return rc == SQLITE_DONE ? Status{} : FromSqlite(db, rc);
}

// Reads every row of an intact file.
Status Load(sqlite3* db, const Schema& schema, Reading& out) {
  if (Status s = CheckIntact(db); !s.ok()) return s;
  out = {};
  // A database without our table is a store that was never written to.
  if (!schema.entries) return {};
  Stmt stmt;
  if (Status s = Prepare(
          db,
          schema.sum ? "SELECT key, kind, value, sum FROM entries" : "SELECT key, kind, value FROM entries",
          stmt);
      !s.ok())
    return s;
  int rc;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) ReadRow(stmt.get(), schema.sum, out);
  if (rc != SQLITE_DONE) return FromSqlite(db, rc);
  if (!out.damaged.empty())
    return Corrupt(std::to_string(out.damaged.size()) + " value(s) no longer match their checksum");
  return {};
}

std::string UriEscaped(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// The file on its own, read-only, ignoring any write-ahead log.
Db OpenAlone(const fs::path& file) {
  const std::string uri = "file:" + UriEscaped(file.string()) + "?immutable=1";
  sqlite3* raw = nullptr;
  sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
  return Db(raw);
}

// A private copy of a file and its write-ahead log, to read the pair without touching either: SQLite
// rewrites the log's index when it opens them, and folds the log into the file when it closes them.
class PrivateCopy {
 public:
  explicit PrivateCopy(const fs::path& file) {
    std::string pattern = (fs::temp_directory_path() / "moxquest-read-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return;
    folder_ = pattern;
    std::error_code ec;
    fs::copy_file(file, folder_ / "save.sqlite", ec);
    if (ec) return;
    if (fs::exists(file.string() + "-wal", ec))
      fs::copy_file(file.string() + "-wal", folder_ / "save.sqlite-wal", ec);
    if (ec) return;
    sqlite3* raw = nullptr;
    sqlite3_open_v2((folder_ / "save.sqlite").c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                    nullptr);
    db_.reset(raw);
  }
  ~PrivateCopy() {
    db_.reset();
    std::error_code ec;
    if (!folder_.empty()) fs::remove_all(folder_, ec);
  }
  PrivateCopy(const PrivateCopy&) = delete;
  PrivateCopy& operator=(const PrivateCopy&) = delete;
  sqlite3* get() const { return db_.get(); }

 private:
  fs::path folder_;
  Db db_;
};

struct Marker {
  bool present = false;
  int64_t id = 0;
  int64_t seq = 0;
  int64_t base = 0;
};

Status ReadMarker(sqlite3* db, Marker& out) {
  Schema schema;
  if (Status s = ReadSchema(db, schema); !s.ok()) return s;
  out = {};
  if (!schema.marker) return {};
  Stmt stmt;
  if (Status s = Prepare(db, "SELECT id, seq, base FROM store_marker", stmt); !s.ok()) return s;
  const int rc = sqlite3_step(stmt.get());
  if (rc == SQLITE_DONE) return {};
  if (rc != SQLITE_ROW) return FromSqlite(db, rc);
  out = {true, sqlite3_column_int64(stmt.get(), 0), sqlite3_column_int64(stmt.get(), 1),
         sqlite3_column_int64(stmt.get(), 2)};
  return {};
}

// Whatever rows of a damaged file can still be read: the table is walked from both ends, so that one bad
// page costs only the rows on it.
Reading Salvage(const fs::path& file) {
  Reading out;
  const PrivateCopy db(file);
  if (!db.get()) return out;
  bool withSum = true;
  for (const char* order : {"", " ORDER BY key DESC"}) {
    for (int attempt = 0; attempt < 2; ++attempt) {
      const std::string sql = std::string(withSum ? "SELECT key, kind, value, sum FROM entries"
                                                  : "SELECT key, kind, value FROM entries") +
                              order;
      Stmt stmt;
      if (!Prepare(db.get(), sql.c_str(), stmt).ok()) {
        // A store from before the checksums has no sum column.
        withSum = false;
        continue;
      }
      while (sqlite3_step(stmt.get()) == SQLITE_ROW) ReadRow(stmt.get(), withSum, out);
      break;
    }
  }
  return out;
}

// Reads what a write-protected file or folder still lets us read. When no -wal holds newer pages, reading
// the file as immutable is exact and leaves no -shm behind (SQLite will not even open a WAL file read-only
// in a folder where it cannot create one).
bool LoadReadOnly(const fs::path& file, Reading& out) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return false;
  const std::string plain = "file:" + UriEscaped(file.string());
  std::vector<std::string> uris = {plain};
  if (!fs::exists(file.string() + "-wal", ec)) uris.insert(uris.begin(), plain + "?immutable=1");
  for (const auto& uri : uris) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(uri.c_str(), &raw,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    Db db(raw);
    Schema schema;
    Reading reading;
    if (rc == SQLITE_OK && ReadSchema(raw, schema).ok() && Load(raw, schema, reading).ok()) {
      out = std::move(reading);
      return true;
    }
  }
  return false;
}

// Whether FILE may hold the player's data: it exists, or it cannot even be told whether it does.
bool MayExist(const fs::path& file) {
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(file, ec);
  if (!ec) return status.type() != fs::file_type::not_found;
  return ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory;
}

std::string Timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// BASE, or BASE-2, BASE-3... whichever names nothing yet.
std::string UnusedName(const std::string& base) {
  std::string name = base;
  std::error_code ec;
  for (int n = 2; fs::exists(name, ec) || fs::exists(name + "-wal", ec); ++n)
    name = base + "-" + std::to_string(n);
  return name;
}

std::string Quoted(const std::set<std::string>& keys) {
  std::string out;
  for (const auto& key : keys) {
    if (!out.empty()) out += ", ";
    out += '"';
    for (const unsigned char c : key) {
      if (c < 0x20 || c == 0x7f) {
        static constexpr char kHex[] = "0123456789abcdef";
        out += "\\x";
        out += kHex[c >> 4];
        out += kHex[c & 15];
      } else {
        out += static_cast<char>(c);
      }
    }
    out += '"';
  }
  return out;
}

template <typename T>
bool SameValue(const T& a, const T& b) {
  return a == b;
}
// Bitwise, so that -0 after 0 and a NaN after the same NaN are told apart from a change.
template <>
bool SameValue<float>(const float& a, const float& b) {
  return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

}  // namespace

struct SaveStore::Impl {
  Impl(fs::path file_in, Log& log_in) : file(std::move(file_in)), log(log_in) {
    if (file.empty()) return;
    Reading reading;
    const Status s = Connect(&reading);
    if (!s.ok()) {
      if (LoadReadOnly(file, reading) || !MayExist(file)) {
        ReportRefused(s.message);
      } else {
        // Defaults written now would replace the player's progress once the disk reads again.
        unread = true;
        next_retry = Clock::now() + kRetryInterval;
        log.Error("save store: cannot read " + file.string() + " (" + s.message +
                  "); running on default values in memory, and never writing over the file this session");
      }
    }
    values = reading.entries;
    written = std::move(reading.entries);
    worker = std::thread([this] { Run(); });
  }

  ~Impl() {
    if (!worker.joinable()) return;
    {
      std::lock_guard lock(mutex);
      stop = true;
      ++asked;
    }
    wake.notify_one();
    worker.join();
  }

  bool Writes() const { return !file.empty() && !unread; }

  template <typename T>
  const T* Find(const std::string& key) const {
    const auto it = values.find(key);
    return it == values.end() ? nullptr : std::get_if<T>(&it->second);
  }

  // The game thread's whole cost of a write: a map update and, when the value changed, a locked copy into
  // the writer's queue.
  template <typename T>
  void Set(const std::string& key, const T& value) {
    auto it = values.find(key);
    if (it == values.end()) {
      it = values.emplace(key, value).first;
    } else {
      if (const T* old = std::get_if<T>(&it->second); old && SameValue(*old, value)) return;
      it->second = value;
    }
    if (!Writes()) return;
    std::lock_guard lock(mutex);
    pending.insert_or_assign(key, it->second);
  }

  bool Save() {
    if (!Writes()) return false;
    std::unique_lock lock(mutex);
    const uint64_t ticket = ++asked;
    wake.notify_one();
    done.wait(lock, [&] { return served >= ticket; });
    return pending.empty() && !refusing;
  }

  void Flush() {
    if (!Writes()) return;
    {
      std::lock_guard lock(mutex);
      ++asked;
    }
    wake.notify_one();
  }

  // Looks at the files before SQLite does, unless another connection has them open (it knows them
  // better than their bytes on disk can say). Damage comes back as corrupt; a log that is garbage or not
  // this file's is set aside. MAIN_SEQ gets the commit count the file holds on its own, when known.
  Status Inspect(int64_t& mainSeq) {
    mainSeq = 0;
    bool known = false;
    if (save_check::StoreInUse(file, known)) return {};
    const fs::path wal = file.string() + "-wal";
    save_check::WalVerdict verdict = save_check::CheckWal(wal);
    if (verdict.kind == save_check::WalVerdict::kUnreadable)
      return Refused("cannot read " + wal.string() + ": " + verdict.problem);
    if (verdict.kind == save_check::WalVerdict::kGarbage) {
      if (Status s = SetLogAside("damaged", verdict.problem); !s.ok()) return s;
      verdict = {};
    }
    const save_check::FileVerdict main = save_check::CheckMainFile(file, verdict.validFrames > 0);
    if (!main.readable) return Refused("cannot read the file: " + main.problem);
    if (!main.damage.empty()) return Corrupt(main.damage);
    if (verdict.kind == save_check::WalVerdict::kUnfinished)
      log.Info("save store: " + wal.string() + " ends in a commit that never finished (" +
               std::to_string(verdict.droppedBytes) +
               " bytes: the game stopped while writing, or the log was cut); it was left out");
    if (!known) return {};
    // The file on its own, and then with its log: a log that belongs to it reads, and carries its marker.
    Marker own, logged;
    {
      Db alone = OpenAlone(file);
      if (!alone || !ReadMarker(alone.get(), own).ok()) return {};
    }
    mainSeq = own.seq;
    if (verdict.validFrames == 0) return {};
    Status withLog;
    {
      const PrivateCopy copy(file);
      if (!copy.get()) return {};
      withLog = ReadMarker(copy.get(), logged);
    }
    // Only damage convicts the log; a read error says nothing about whose it is.
    if (withLog.kind == Status::kRefused) return {};
    std::string foreign;
    if (!withLog.ok())
      foreign = "the file reads on its own but not with it (" + withLog.message + ")";
    else if (!own.present && logged.present && logged.seq > 0)
      foreign = "it was written by another save file (this one has no marker)";
    else if (own.present && !logged.present)
      foreign = "it would remove this file's marker";
    else if (own.present && logged.id != own.id)
      foreign = "it was written by another save file (its marker differs)";
    else if (own.present && (logged.base > own.seq || own.seq > logged.seq))
      foreign = "it belongs to an older or newer copy of this file (commit " + std::to_string(own.seq) +
                " is not within " + std::to_string(logged.base) + " to " + std::to_string(logged.seq) + ")";
    if (foreign.empty()) return {};
    return SetLogAside("foreign", foreign);
  }

  Status SetLogAside(const std::string& why, const std::string& reason) {
    const std::string wal = file.string() + "-wal";
    const std::string aside = UnusedName(wal + "." + why + "-" + Timestamp());
    std::error_code ec;
    fs::rename(wal, aside, ec);
    if (ec) return Refused("cannot set aside " + wal + " (" + reason + "): " + ec.message());
    // Its index describes the log just set aside.
    fs::remove(file.string() + "-shm", ec);
    log.Error("save store: " + wal + " is not replayed: " + reason + "; set it aside as " + aside +
              " and read " + file.string() + " without it");
    return {};
  }

  // Opens FILE for writing, creating it and its folder when missing, and brings its tables up to date;
  // fills `reading` when given.
  Status OpenForWriting(Reading* reading, int64_t mainSeq) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) return Refused("cannot create the folder " + file.parent_path().string() + ": " + ec.message());
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    Db opened(raw);
    if (rc != SQLITE_OK) return FromSqlite(raw, rc);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    // Reading through this connection would create a -shm as write-protected as the file, which would keep
    // refusing writes after the file itself is made writable again.
    if (sqlite3_db_readonly(raw, "main") == 1) return Refused("the file is read-only");
    Schema schema;
    if (Status s = ReadSchema(raw, schema); !s.ok()) return s;
    if (!schema.Complete()) {
      // New tables are made outside the write-ahead log, so that the file on its own always carries the
      // marker that its logs are checked against. Leaving WAL needs every other connection closed; if one
      // is open the tables wait for a later start.
      std::string mode;
      if (Status s = QueryText(raw, "PRAGMA journal_mode", mode); !s.ok()) return s;
      if (mode == "wal" && !QueryText(raw, "PRAGMA journal_mode=DELETE", mode).ok()) mode = "wal";
      if (mode != "wal") {
        if (Status s = Migrate(raw, schema); !s.ok()) return s;
        if (Status s = ReadSchema(raw, schema); !s.ok()) return s;
      }
    }
    // Asking for WAL again would wait for the lock of a writer in another process.
    std::string mode;
    if (Status s = QueryText(raw, "PRAGMA journal_mode", mode); !s.ok()) return s;
    if (mode != "wal")
      if (Status s = QueryText(raw, "PRAGMA journal_mode=WAL", mode); !s.ok()) return s;
    if (mode != "wal") return Refused("cannot use a write-ahead log (journal mode stays " + mode + ")");
    // FULL makes every commit durable, which Save() promises; commits happen at most twice a second.
    if (Status s = Exec(raw, "PRAGMA synchronous=FULL"); !s.ok()) return s;
    if (Status s = reading ? Load(raw, schema, *reading) : CheckIntact(raw); !s.ok()) return s;
    db = std::move(opened);
    current = schema;
    base = std::max(base, mainSeq);
    commitsSinceCheckpoint = 0;
    return {};
  }

  // Adds what SCHEMA lacks, in one transaction; rows from before the checksums get theirs.
  Status Migrate(sqlite3* raw, const Schema& schema) {
    if (Status s = Exec(raw, "BEGIN IMMEDIATE"); !s.ok()) return s;
    Status s;
    if (!schema.entries) {
      s = Exec(raw, kEntriesSchema);
    } else if (!schema.sum) {
      s = Exec(raw, "ALTER TABLE entries ADD COLUMN sum INTEGER");
      Reading legacy;
      if (s.ok()) {
        Stmt select;
        s = Prepare(raw, "SELECT key, kind, value FROM entries", select);
        while (s.ok() && sqlite3_step(select.get()) == SQLITE_ROW) ReadRow(select.get(), false, legacy);
      }
      Stmt update;
      if (s.ok()) s = Prepare(raw, "UPDATE entries SET sum = ?1 WHERE key = ?2", update);
      for (auto it = legacy.entries.begin(); s.ok() && it != legacy.entries.end(); ++it) {
        sqlite3_bind_int64(update.get(), 1, RowSum(it->first, it->second));
        sqlite3_bind_text(update.get(), 2, it->first.data(), static_cast<int>(it->first.size()),
                          SQLITE_STATIC);
        const int rc = sqlite3_step(update.get());
        if (rc != SQLITE_DONE) s = FromSqlite(raw, rc);
        sqlite3_reset(update.get());
      }
    }
    if (s.ok() && !schema.marker) s = Exec(raw, kMarkerSchema);
    if (s.ok() && !schema.marker) {
      Stmt insert;
      s = Prepare(raw, "INSERT INTO store_marker VALUES(1, ?1, 0, 0)", insert);
      std::random_device random;
      const int64_t id = static_cast<int64_t>(uint64_t{random()} << 32 | random());
      if (s.ok()) sqlite3_bind_int64(insert.get(), 1, id);
      if (s.ok() && sqlite3_step(insert.get()) != SQLITE_DONE) s = FromSqlite(raw, sqlite3_errcode(raw));
    }
    if (s.ok()) s = Exec(raw, "COMMIT");
    if (!s.ok()) Exec(raw, "ROLLBACK");
    return s;
  }

  // Opens the file for writing; a damaged one is moved aside and replaced by a fresh store, which gets the
  // keys that could still be read when `reading` is given (at start-up: later, the store's own memory has
  // them all).
  Status Connect(Reading* reading) {
    int64_t mainSeq = 0;
    Status s = Inspect(mainSeq);
    if (s.ok()) s = OpenForWriting(reading, mainSeq);
    if (s.kind != Status::kCorrupt) return s;
    db.reset();
    Reading salvaged;
    if (Status moved = MoveAside(s.message, reading ? &salvaged : nullptr); !moved.ok()) return moved;
    rebuild = true;
    if (Status fresh = OpenForWriting(nullptr, 0); !fresh.ok()) return fresh;
    if (reading) {
      reading->entries = std::move(salvaged.entries);
      if (Commit(reading->entries).ok()) rebuild = false;
    }
    return {};
  }

  Status MoveAside(const std::string& reason, Reading* salvaged) {
    const std::string aside = UnusedName(file.string() + ".corrupt-" + Timestamp());
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec)
      return Refused(file.string() + " cannot be read (" + reason +
                     ") and cannot be moved aside: " + ec.message());
    for (const char* suffix : {"-wal", "-shm"}) {
      const fs::path companion = file.string() + suffix;
      std::error_code missing;
      if (fs::exists(companion, missing)) fs::rename(companion, aside + suffix, ec);
      // A stale -wal left beside the fresh file would be replayed into it.
      if (ec) fs::remove(companion, ec);
    }
    std::string kept;
    if (salvaged) {
      *salvaged = Salvage(aside);
      if (!salvaged->entries.empty())
        kept = " with the " + std::to_string(salvaged->entries.size()) + " key(s) that could still be read";
      if (!salvaged->damaged.empty()) kept += "; damaged and left out: " + Quoted(salvaged->damaged);
    }
    log.Error("save store: " + file.string() + " cannot be read (" + reason + "); moved it to " + aside +
              " and started a fresh store" + kept);
    return {};
  }

  // One line per outage, however many retries it takes.
  void ReportRefused(const std::string& reason) {
    if (!refusing)
      log.Error("save store: cannot write " + file.string() + " (" + reason +
                "); keeping changes in memory and retrying");
    refusing = true;
    next_retry = Clock::now() + kRetryInterval;
  }

  Status Commit(const Entries& entries) {
    sqlite3* raw = db.get();
    if (Status s = Exec(raw, "BEGIN IMMEDIATE"); !s.ok()) return s;
    Stmt insert;
    Status s =
        Prepare(raw,
                current.sum ? "INSERT OR REPLACE INTO entries(key, kind, value, sum) VALUES(?1, ?2, ?3, ?4)"
                            : "INSERT OR REPLACE INTO entries(key, kind, value) VALUES(?1, ?2, ?3)",
                insert);
    for (auto it = entries.begin(); s.ok() && it != entries.end(); ++it) {
      const auto& [key, value] = *it;
      sqlite3_stmt* stmt = insert.get();
      sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      sqlite3_bind_text(stmt, 2, KindName(value), -1, SQLITE_STATIC);
      if (const auto* i = std::get_if<int32_t>(&value)) sqlite3_bind_int(stmt, 3, *i);
      if (const auto* f = std::get_if<float>(&value)) sqlite3_bind_double(stmt, 3, *f);
      if (const auto* t = std::get_if<std::string>(&value))
        sqlite3_bind_text(stmt, 3, t->data(), static_cast<int>(t->size()), SQLITE_STATIC);
      if (current.sum) sqlite3_bind_int64(stmt, 4, RowSum(key, value));
      const int rc = sqlite3_step(stmt);
      if (rc != SQLITE_DONE) s = FromSqlite(raw, rc);
      sqlite3_reset(stmt);
    }
    insert.reset();
    int64_t seq = -1;
    if (s.ok() && current.marker) {
      Stmt stamp;
      s = Prepare(raw, "UPDATE store_marker SET seq = seq + 1, base = max(base, ?1) RETURNING seq", stamp);
      if (s.ok()) {
        sqlite3_bind_int64(stamp.get(), 1, base);
        const int rc = sqlite3_step(stamp.get());
        if (rc == SQLITE_ROW) seq = sqlite3_column_int64(stamp.get(), 0);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) s = FromSqlite(raw, rc);
      }
    }
    if (s.ok()) s = Exec(raw, "COMMIT");
    if (!s.ok()) {
      Exec(raw, "ROLLBACK");
      return s;
    }
    if (seq >= 0 && ++commitsSinceCheckpoint >= kCommitsPerCheckpoint) Checkpoint(seq);
    return {};
  }

  // A passive copy of the log into the file; when it copies everything, the file on its own now holds
  // commit SEQ (or later).
  void Checkpoint(int64_t seq) {
    commitsSinceCheckpoint = 0;
    int logFrames = -1, copied = -1;
    if (sqlite3_wal_checkpoint_v2(db.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copied) ==
            SQLITE_OK &&
        logFrames >= 0 && logFrames == copied)
      base = std::max(base, seq);
  }

  // Only changed keys are written, so that keys another process (the `save` command) changed meanwhile keep
  // its values; a file that replaced a corrupt one gets everything.
  bool Write(const Entries& batch) {
    for (int attempt = 0; attempt < 2; ++attempt) {
      if (!db) {
        if (Status s = Connect(nullptr); !s.ok()) {
          ReportRefused(s.message);
          return false;
        }
      }
      Entries everything;
      if (rebuild) {
        everything = written;
        for (const auto& [key, value] : batch) everything.insert_or_assign(key, value);
      }
      const Status s = Commit(rebuild ? everything : batch);
      if (s.ok()) {
        rebuild = false;
        for (const auto& [key, value] : batch) written.insert_or_assign(key, value);
        if (refusing) log.Info("save store: writing to " + file.string() + " again");
        refusing = false;
        return true;
      }
      db.reset();
      if (s.kind != Status::kCorrupt) {
        ReportRefused(s.message);
        return false;
      }
    }
    ReportRefused("the file keeps turning out corrupt");
    return false;
  }

  // While the file could not be read the writer only tries now and then whether it reads again, to tell
  // the player; the session's values were built on defaults and stay out of it.
  void Probe() {
    if (readable_again || Clock::now() < next_retry) return;
    Reading reading;
    if (LoadReadOnly(file, reading)) {
      readable_again = true;
      log.Info("save store: " + file.string() +
               " can be read again; this session's changes stay out of it: restart the game to continue from "
               "the saved progress");
    } else {
      next_retry = Clock::now() + kRetryInterval;
    }
  }

  void Run() {
    std::unique_lock lock(mutex);
    for (;;) {
      wake.wait_for(lock, kWriteInterval, [&] { return stop || asked > served; });
      const uint64_t upto = asked;
      const bool stopping = stop;
      const bool waiting_to_retry = refusing && upto == served && !stopping && Clock::now() < next_retry;
      if (unread) {
        lock.unlock();
        if (!stopping) Probe();
        lock.lock();
      } else if (!pending.empty() && !waiting_to_retry) {
        Entries batch;
        batch.swap(pending);
        lock.unlock();
        const bool ok = Write(batch);
        lock.lock();
        // Writes made meanwhile are newer than the failed batch and win.
        if (!ok)
          for (auto& [key, value] : batch) pending.try_emplace(key, std::move(value));
      }
      served = upto;
      done.notify_all();
      if (stopping) break;
    }
    lock.unlock();
    db.reset();
  }

  const fs::path file;
  Log& log;
  bool unread = false;  // set before the writer starts; never changes after

  // Game thread only.
  Entries values;

  // Shared between the game thread and the writer.
  std::mutex mutex;
  std::condition_variable wake;  // the writer waits for work
  std::condition_variable done;  // Save() waits for its ticket
  Entries pending;               // changed since the writer last took them
  uint64_t asked = 0;            // tickets handed out by Save(), Flush() and the destructor
  uint64_t served = 0;           // tickets whose writes have been attempted
  bool stop = false;
  std::atomic<bool> refusing = false;  // written by the writer (and the constructor), read by Save()

  // Writer only (and the constructor, before the writer starts).
  Db db;
  Schema current;    // the tables of the open file
  int64_t base = 0;  // a commit count the file on its own is known to hold
  int commitsSinceCheckpoint = 0;
  Entries written;       // everything committed, to rebuild a replaced file
  bool rebuild = false;  // the file was replaced since the last commit
  bool readable_again = false;
  Clock::time_point next_retry;

  std::thread worker;
};

SaveStore::SaveStore(const std::filesystem::path& dir, Log& log)
    : impl_(std::make_unique<Impl>(dir.empty() ? fs::path() : dir / "save.sqlite", log)) {}

SaveStore::~SaveStore() = default;

int32_t SaveStore::GetInt(const std::string& key, int32_t fallback) const {
  const auto* v = impl_->Find<int32_t>(key);
  return v ? *v : fallback;
}

float SaveStore::GetFloat(const std::string& key, float fallback) const {
  const auto* v = impl_->Find<float>(key);
  return v ? *v : fallback;
}

std::string SaveStore::GetString(const std::string& key, const std::string& fallback) const {
  const auto* v = impl_->Find<std::string>(key);
  return v ? *v : fallback;
}

bool SaveStore::Has(const std::string& key) const {
  return impl_->values.contains(key);
}

void SaveStore::SetInt(const std::string& key, int32_t value) {
  impl_->Set(key, value);
}
void SaveStore::SetFloat(const std::string& key, float value) {
  impl_->Set(key, value);
}
void SaveStore::SetString(const std::string& key, const std::string& value) {
  impl_->Set(key, value);
}

bool SaveStore::Save() {
  return impl_->Save();
}
void SaveStore::Flush() {
  impl_->Flush();
}

std::vector<std::pair<std::string, SaveStore::Value>> SaveStore::All() const {
  std::vector<std::pair<std::string, Value>> all(impl_->values.begin(), impl_->values.end());
  std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return all;
}

bool SaveStore::Readable() const {
  return !impl_->unread;
}

std::filesystem::path SaveStore::File() const {
  return impl_->file;
}

}  // namespace mox
