#include "store_process.h"

#include <fcntl.h>
#include <httplib.h>
#include <libpq-fe.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <stdexcept>
#include <thread>

namespace mox::store::testing {
namespace {

// Twelve characters out of 36 keep parallel runs apart. Lower-case letters and digits are valid in
// file names and in unquoted PostgreSQL names alike.
std::string random_suffix() {
  std::random_device device;
  std::uniform_int_distribution<int> digit(0, 35);
  std::string suffix;
  for (int i = 0; i < 12; ++i) suffix += "0123456789abcdefghijklmnopqrstuvwxyz"[digit(device)];
  return suffix;
}

// Runs one statement on a connection of its own, outside any transaction block, as CREATE DATABASE
// requires. Statements that return rows count as failed, since only PGRES_COMMAND_OK is accepted.
void run_admin(const std::string& url, const std::string& sql) {
  PGconn* conn = PQconnectdb(url.c_str());
  if (PQstatus(conn) != CONNECTION_OK) {
    const std::string message = PQerrorMessage(conn);
    PQfinish(conn);
    throw std::runtime_error("cannot reach the test PostgreSQL server: " + message);
  }
  PGresult* result = PQexec(conn, sql.c_str());
  const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
  // Copied now because PQclear frees the text.
  const std::string message = PQresultErrorMessage(result);
  PQclear(result);
  PQfinish(conn);
  if (!ok) throw std::runtime_error(sql + ": " + message);
}

std::string with_database(const std::string& url, const std::string& name) {
  const auto scheme = url.find("://");
  const auto slash = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
  const auto query = url.find('?');
  const std::string base = url.substr(0, std::min(slash, query));
  return base + "/" + name + (query == std::string::npos ? "" : url.substr(query));
}

std::string percent_encode(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Unsigned, so that bytes above 127 in UTF-8 text index kHex correctly; a quotation mark (0x22)
  // becomes %22.
  for (const unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xf];
    }
  }
  return out;
}

}  // namespace

TempDir::TempDir() : path_(std::filesystem::temp_directory_path() / ("mox-store-test-" + random_suffix())) {
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

// An empty variable counts as unset.
std::optional<std::string> pg_test_url() {
  const char* url = std::getenv("MOX_TEST_PG_URL");
  if (url == nullptr || *url == '\0') return std::nullopt;
  return std::string(url);
}

PgDatabase::PgDatabase(const std::string& server_url)
    : server_url_(server_url), name_("mox_test_" + random_suffix()), url_(with_database(server_url, name_)) {
  run_admin(server_url_, "CREATE DATABASE " + name_);
}

PgDatabase::~PgDatabase() {
  try {
    // FORCE ends sessions still connected, which would otherwise make the drop fail.
    run_admin(server_url_, "DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
  } catch (const std::exception&) {
    // The cluster is thrown away after the run anyway.
  }
}

TestDatabase::TestDatabase(Engine engine) {
  if (engine == Engine::Postgres) {
    // Requires pg_test_url() to have a value, so callers must skip the test first when it has
    // none.
    pg_.emplace(*pg_test_url());
    location_ = pg_->url();
  } else {
    location_ = (dir_.path() / "store.db").string();
  }
}

StoreProcess::StoreProcess(const std::string& db, const std::vector<std::string>& extra_args) {
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe failed");
  // A few database connections each: many servers run at once against one test cluster.
  std::vector<std::string> args{MOXQUEST_STORE_BINARY, "--host", "127.0.0.1", "--port", "0", "--db", db,
                                "--workers", "4",
                                // Tests raise counters far faster than players; those about the limit set it.
                                "--counter-limit", "0"};
  args.insert(args.end(), extra_args.begin(), extra_args.end());
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_ = fork();
  if (pid_ == 0) {
    // The server goes with the test process, however that ends, so none is left behind.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    execv(argv[0], argv.data());
    _exit(127);
  }
  close(out[1]);
  if (pid_ < 0) {
    close(out[0]);
    throw std::runtime_error("cannot start moxquest-store");
  }
  std::string line;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    pollfd fd{.fd = out[0], .events = POLLIN, .revents = 0};
    if (poll(&fd, 1, 100) <= 0) continue;
    char buffer[256];
    const ssize_t got = read(out[0], buffer, sizeof buffer);
    if (got <= 0) break;
    line.append(buffer, static_cast<std::size_t>(got));
  }
  close(out[0]);
  const auto colon = line.rfind(':');
  if (line.find("listening on") == std::string::npos || colon == std::string::npos) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    throw std::runtime_error("moxquest-store did not start: " + line);
  }
  port_ = std::stoi(line.substr(colon + 1));
}

StoreProcess::~StoreProcess() {
  stop_cleanly();
}

// Checks without waiting, and stores the status if the child has ended.
bool StoreProcess::running() {
  if (exit_status_) return false;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) == pid_) exit_status_ = status;
  return !exit_status_;
}

// Can be called repeatedly: later calls, such as the destructor's, return the stored verdict.
// Death by a signal counts as unclean, as does a nonzero exit code.
bool StoreProcess::stop_cleanly() {
  if (running()) {
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    exit_status_ = status;
  }
  return WIFEXITED(*exit_status_) && WEXITSTATUS(*exit_status_) == 0;
}

Reply StoreProcess::send(const std::string& method, const std::string& path, const std::string& body,
                         const std::string& key) const {
  httplib::Client client("127.0.0.1", port_);
  client.set_read_timeout(30);
  httplib::Headers headers;
  // An empty key leaves the header out, so the server sees a request without a key, not one with
  // an empty key.
  if (!key.empty()) headers.emplace("X-MoxQuest-Key", key);
  const auto request = [&]() -> httplib::Result {
    if (method == "GET") return client.Get(path, headers);
    if (method == "POST") return client.Post(path, headers, body, "application/json");
    if (method == "PUT") return client.Put(path, headers, body, "application/json");
    // Any method other than GET, POST and PUT is sent as DELETE.
    return client.Delete(path, headers, body, "application/json");
  };
  const httplib::Result result = request();
  Reply reply;
  // No answer at all gives a default Reply instead of an exception, so the caller's status check
  // reports it.
  if (!result) return reply;
  reply.status = result->status;
  // With exceptions off, a body that is not JSON becomes a discarded value.
  reply.body = nlohmann::json::parse(result->body, nullptr, false);
  return reply;
}

Reply StoreProcess::get(const std::string& path) const {
  return send("GET", path, "", "");
}
Reply StoreProcess::post(const std::string& path, const std::string& body, const std::string& key) const {
  return send("POST", path, body, key);
}
Reply StoreProcess::put(const std::string& path, const std::string& body, const std::string& key) const {
  return send("PUT", path, body, key);
}

// Encodes only the parameter values; the class name and parameter names go in as they are. Order
// "-star" and limit "6" give "?order=-star&limit=6".
std::string query_path(const std::string& class_name,
                       const std::vector<std::pair<std::string, std::string>>& params) {
  std::string path = "/1/classes/" + class_name;
  for (std::size_t i = 0; i < params.size(); ++i) {
    path += (i == 0 ? "?" : "&") + params[i].first + "=" + percent_encode(params[i].second);
  }
  return path;
}

}  // namespace mox::store::testing
