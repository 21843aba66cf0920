#pragma once
// The persisted key-value store. Keys are case-sensitive strings; values are 32-bit ints, 32-bit floats or
// strings. Reads and writes happen on the main thread and touch only memory; changed keys are written
// behind, in one SQLite transaction, by a worker thread (at least once a second, on Save() and on Flush()).
// A read of a key never written, or written with another type, returns the caller's default.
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

  // Opens (or creates) DIR/save.sqlite. A file that cannot be opened or read is renamed aside with a
  // timestamp, the error logged, and a fresh store started. A disk that refuses writes logs an error and the
  // store goes on in memory. `log` must outlive the store.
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

  // Forces every write so far to disk; returns once it is durable. When the disk refuses writes it returns
  // after the attempt, and the writes stay in memory for the next one.
  void Save();
  // Asks the writer to write pending keys now, without waiting (scene loads call this).
  void Flush();

  // Every key with its value, sorted by key (for `save dump`).
  std::vector<std::pair<std::string, Value>> All() const;
  std::filesystem::path File() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace mox
