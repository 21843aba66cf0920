#pragma once
// The persisted key-value store. Keys are case-sensitive strings; values are 32-bit ints, 32-bit floats or
// strings. Reads and writes happen on the main thread and touch only memory; changed keys are written
// behind, in one SQLite transaction, by a worker thread (at least once a second, on Save() and on Flush()).
// A read of a key never written, or written with another type, returns the caller's default.
//
// Each row carries a checksum of its key and value, and every commit stamps the file's own marker (an id
// and a commit count), so that damage and a write-ahead log copied in from another save file are caught
// before they reach a reader.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace mox {

class Log;

class SaveStore {
 public:
  using Value = std::variant<int32_t, float, std::string>;

  // Opens (or creates) DIR/save.sqlite; an empty DIR keeps everything in memory and touches no file.
  // - A damaged file (unreadable content, cut, a value failing its checksum) is renamed aside with a
  //   timestamp, bytes intact; a fresh store starts with every key that could still be read, and one
  //   error line says what happened.
  // - A write-ahead log that is garbage or belongs to another file is set aside, not replayed.
  // - A disk that refuses writes (full, read-only, locked, failing) logs an error and the store goes on in
  //   memory with what it could read, retrying.
  // - A file that exists but cannot be read at all (I/O errors) is never written over: the store runs on
  //   the callers' defaults in memory for this session (Readable() is false) and logs it.
  // `log` must outlive the store.
  SaveStore(const std::filesystem::path& dir, Log& log);
  ~SaveStore();  // Writes everything pending, then stops the writer.
  SaveStore(const SaveStore&) = delete;
  SaveStore& operator=(const SaveStore&) = delete;

  int32_t GetInt(const std::string& key, int32_t fallback) const;
  float GetFloat(const std::string& key, float fallback) const;
  std::string GetString(const std::string& key, const std::string& fallback) const;
  bool Has(const std::string& key) const;

  void SetInt(const std::string& key, int32_t value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);

  // Forces every write so far to disk and returns whether all of it is durable now. When the disk refuses
  // writes it returns false after the attempt, and the writes stay in memory for the next one; it is
  // always false while the store is not Readable() or lives in memory.
  bool Save();
  // Asks the writer to write pending keys now, without waiting (scene loads call this).
  void Flush();

  // Every key with its value, sorted by key (for `save dump`).
  std::vector<std::pair<std::string, Value>> All() const;
  // False when the file exists but could not be read: the values are the session's own, not the player's.
  bool Readable() const;
  std::filesystem::path File() const;  // empty for a store in memory

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace mox
