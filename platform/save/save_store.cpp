#include "platform/save/save_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <limits>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "platform/base/log.h"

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

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS entries("
    "key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value) WITHOUT ROWID";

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
  if (verdict != "ok") return {Status::kCorrupt, verdict};
  return {};
}

const char* KindName(const SaveStore::Value& value) {
  static constexpr const char* kNames[] = {"int", "float", "string"};
  return kNames[value.index()];
}

// Rows of an unknown kind or out of range are skipped, so that one bad row does not cost the rest.
Status Load(sqlite3* db, Entries& out) {
  if (Status s = CheckIntact(db); !s.ok()) return s;
  // A database without our table is a store that was never written to.
  std::string tables;
  if (Status s = QueryText(db, "SELECT count(*) FROM sqlite_schema WHERE name = 'entries'", tables); !s.ok())
    return s;
  Entries loaded;
  if (tables == "0") {
    out.clear();
    return {};
  }
  Stmt stmt;
  if (Status s = Prepare(db, "SELECT key, kind, value FROM entries", stmt); !s.ok()) return s;
  int rc;
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_blob(stmt.get(), 0));
    std::string name(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(stmt.get(), 0)));
    const auto* kind_text = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 1));
    const std::string_view kind = kind_text ? kind_text : "";
    const int type = sqlite3_column_type(stmt.get(), 2);
    if (kind == "int" && type == SQLITE_INTEGER) {
      const sqlite3_int64 v = sqlite3_column_int64(stmt.get(), 2);
      if (v >= INT32_MIN && v <= INT32_MAX) loaded.insert_or_assign(std::move(name), static_cast<int32_t>(v));
    } else if (kind == "float" && (type == SQLITE_FLOAT || type == SQLITE_NULL)) {
      // SQLite stores NaN as NULL.
      const float v = type == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                          : static_cast<float>(sqlite3_column_double(stmt.get(), 2));
      loaded.insert_or_assign(std::move(name), v);
    } else if (kind == "string" && type == SQLITE_TEXT) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_blob(stmt.get(), 2));
      loaded.insert_or_assign(
          std::move(name),
          std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt.get(), 2))));
    }
  }
  if (rc != SQLITE_DONE) return FromSqlite(db, rc);
  out = std::move(loaded);
  return {};
}

// Opens FILE for writing, creating it and its folder when missing; fills `entries` when given.
// SQLite would rewrite the -shm of a foreign file before reporting it, and the -wal is kept aside intact
// only if it never gets that far.
Status CheckHeader(const fs::path& file) {
  static constexpr char kMagic[] = "SQLite format 3";  // with its terminating NUL: the file's first 16 bytes
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  char header[sizeof kMagic] = {};
  in.read(header, sizeof header);
  if (in.gcount() == 0) return {};  // an empty file is an empty database
  if (in.gcount() == sizeof header && std::equal(header, header + sizeof header, kMagic)) return {};
  return {Status::kCorrupt, "not an SQLite database"};
}

Status OpenForWriting(const fs::path& file, Db& out, Entries* entries) {
  if (Status s = CheckHeader(file); !s.ok()) return s;
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  if (ec) return Refused("cannot create the folder " + file.parent_path().string() + ": " + ec.message());
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &raw,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  Db db(raw);
  if (rc != SQLITE_OK) return FromSqlite(raw, rc);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);
  // Reading through this connection would create a -shm as write-protected as the file, which would keep
  // refusing writes after the file itself is made writable again.
  if (sqlite3_db_readonly(raw, "main") == 1) return Refused("the file is read-only");
  std::string mode;
  if (Status s = QueryText(raw, "PRAGMA journal_mode=WAL", mode); !s.ok()) return s;
  if (mode != "wal") return Refused("cannot use a write-ahead log (journal mode stays " + mode + ")");
  // FULL makes every commit durable, which Save() promises; commits happen at most twice a second.
  if (Status s = Exec(raw, "PRAGMA synchronous=FULL"); !s.ok()) return s;
  if (Status s = Exec(raw, kSchema); !s.ok()) return s;
  if (Status s = entries ? Load(raw, *entries) : CheckIntact(raw); !s.ok()) return s;
  out = std::move(db);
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

// Reads what a write-protected file or folder still lets us read. When no -wal holds newer pages, reading
// the file as immutable is exact and leaves no -shm behind (SQLite will not even open a WAL file read-only
// in a folder where it cannot create one).
void LoadReadOnly(const fs::path& file, Entries& entries) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return;
  const std::string plain = "file:" + UriEscaped(file.string());
  std::vector<std::string> uris = {plain};
  if (!fs::exists(file.string() + "-wal", ec)) uris.insert(uris.begin(), plain + "?immutable=1");
  for (const auto& uri : uris) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(uri.c_str(), &raw,
                                   SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    Db db(raw);
    if (rc == SQLITE_OK && Load(raw, entries).ok()) return;
  }
}

std::string Timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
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
    Entries loaded;
    Status s = Connect(&loaded);
    if (!s.ok()) {
      ReportRefused(s.message);
      if (loaded.empty()) LoadReadOnly(file, loaded);
    }
    values = loaded;
    written = std::move(loaded);
    worker = std::thread([this] { Run(); });
  }

  ~Impl() {
    {
      std::lock_guard lock(mutex);
      stop = true;
      ++asked;
    }
    wake.notify_one();
    worker.join();
  }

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
    std::lock_guard lock(mutex);
    pending.insert_or_assign(key, it->second);
  }

  void Save() {
    std::unique_lock lock(mutex);
    const uint64_t ticket = ++asked;
    wake.notify_one();
    done.wait(lock, [&] { return served >= ticket; });
  }

  void Flush() {
    {
      std::lock_guard lock(mutex);
      ++asked;
    }
    wake.notify_one();
  }

  // Opens the file for writing; a corrupt one is moved aside and replaced by a fresh store.
  Status Connect(Entries* loaded) {
    Status s = OpenForWriting(file, db, loaded);
    if (s.kind != Status::kCorrupt) return s;
    db.reset();
    if (loaded) loaded->clear();
    if (Status moved = MoveAside(s.message); !moved.ok()) return moved;
    rebuild = true;
    return OpenForWriting(file, db, nullptr);
  }

  Status MoveAside(const std::string& reason) {
    const std::string base = file.string() + ".corrupt-" + Timestamp();
    std::string aside = base;
    std::error_code ec;
    for (int n = 2; fs::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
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
    log.Error("save store: " + file.string() + " cannot be read (" + reason + "); moved it to " + aside +
              " and started a fresh store");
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
    Status s = Prepare(raw, "INSERT OR REPLACE INTO entries(key, kind, value) VALUES(?1, ?2, ?3)", insert);
    for (auto it = entries.begin(); s.ok() && it != entries.end(); ++it) {
      const auto& [key, value] = *it;
      sqlite3_stmt* stmt = insert.get();
      sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      sqlite3_bind_text(stmt, 2, KindName(value), -1, SQLITE_STATIC);
      if (const auto* i = std::get_if<int32_t>(&value)) sqlite3_bind_int(stmt, 3, *i);
      if (const auto* f = std::get_if<float>(&value)) sqlite3_bind_double(stmt, 3, *f);
      if (const auto* t = std::get_if<std::string>(&value))
        sqlite3_bind_text(stmt, 3, t->data(), static_cast<int>(t->size()), SQLITE_STATIC);
      const int rc = sqlite3_step(stmt);
      if (rc != SQLITE_DONE) s = FromSqlite(raw, rc);
      sqlite3_reset(stmt);
    }
    insert.reset();
    if (s.ok()) s = Exec(raw, "COMMIT");
    if (!s.ok()) Exec(raw, "ROLLBACK");
    return s;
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

  void Run() {
    std::unique_lock lock(mutex);
    for (;;) {
      wake.wait_for(lock, kWriteInterval, [&] { return stop || asked > served; });
      const uint64_t upto = asked;
      const bool stopping = stop;
      const bool waiting_to_retry = refusing && upto == served && !stopping && Clock::now() < next_retry;
      if (!pending.empty() && !waiting_to_retry) {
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

  // Writer only (and the constructor, before the writer starts).
  Db db;
  Entries written;       // everything committed, to rebuild a replaced file
  bool rebuild = false;  // the file was replaced since the last commit
  bool refusing = false;
  Clock::time_point next_retry;

  std::thread worker;
};

SaveStore::SaveStore(const std::filesystem::path& dir, Log& log)
    : impl_(std::make_unique<Impl>(dir / "save.sqlite", log)) {}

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

void SaveStore::Save() {
  impl_->Save();
}
void SaveStore::Flush() {
  impl_->Flush();
}

std::vector<std::pair<std::string, SaveStore::Value>> SaveStore::All() const {
  std::vector<std::pair<std::string, Value>> all(impl_->values.begin(), impl_->values.end());
  std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return all;
}

std::filesystem::path SaveStore::File() const {
  return impl_->file;
}

}  // namespace mox
