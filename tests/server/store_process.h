#pragma once

#include <sys/types.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace mox::store::testing {

enum class Engine { Sqlite, Postgres };

// A folder of its own under the system's temporary folder, removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The URL of the PostgreSQL server for tests, from MOX_TEST_PG_URL; nullopt when it is unset.
std::optional<std::string> pg_test_url();

// A fresh, empty database on the test server, dropped at the end, so that tests running at the same
// time never see each other's records.
class PgDatabase {
 public:
  explicit PgDatabase(const std::string& server_url);
  ~PgDatabase();
  PgDatabase(const PgDatabase&) = delete;
  PgDatabase& operator=(const PgDatabase&) = delete;
  const std::string& url() const { return url_; }

 private:
  std::string server_url_;
  std::string name_;
  std::string url_;
};

// A database location for one test: a SQLite file in its own folder, or a fresh PostgreSQL database.
class TestDatabase {
 public:
  explicit TestDatabase(Engine engine);
  const std::string& location() const { return location_; }

 private:
  TempDir dir_;
  std::optional<PgDatabase> pg_;
  std::string location_;
};

struct Reply {
  int status = 0;  // 0 when the request got no answer at all
  nlohmann::json body;
};

// A real moxquest-store process on a free loopback port, stopped (SIGTERM) at the end.
class StoreProcess {
 public:
  explicit StoreProcess(const std::string& db, const std::vector<std::string>& extra_args = {});
  ~StoreProcess();
  StoreProcess(const StoreProcess&) = delete;
  StoreProcess& operator=(const StoreProcess&) = delete;

  int port() const { return port_; }
  pid_t pid() const { return pid_; }
  // True while the process runs; false once it has exited for any reason.
  bool running();
  // Stops the server and returns whether it exited by itself with status 0.
  bool stop_cleanly();

  Reply get(const std::string& path) const;
  Reply post(const std::string& path, const std::string& body, const std::string& key = {}) const;
  Reply put(const std::string& path, const std::string& body, const std::string& key = {}) const;
  Reply send(const std::string& method, const std::string& path, const std::string& body,
             const std::string& key) const;

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  std::optional<int> exit_status_;
};

// A query path with the parameters percent-encoded.
std::string query_path(const std::string& class_name,
                       const std::vector<std::pair<std::string, std::string>>& params);

}  // namespace mox::store::testing
