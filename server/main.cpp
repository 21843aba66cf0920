// moxquest-store: the online record store for MoxQuest, on a SQLite file or on PostgreSQL.
#include <pthread.h>
#include <sys/resource.h>

#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>

#include "server/course_fill.h"
#include "server/database_location.h"
#include "server/http_server.h"
#include "server/store/api.h"
#include "server/store/record_store.h"
#include "server/store/sqlite_connection.h"

namespace {

constexpr const char* kUsage =
    "usage: moxquest-store [--host ADDRESS] [--port N] [--db FILE|postgresql://...] [--classes FILE]\n"
    "                      [--workers N] [--threads N] [--connections N] [--rate-limit N]\n"
    "                      [--counter-limit N] [--forwarded-for] [--order-refresh N]\n"
    "       moxquest-store --db FILE|postgresql://... --fill-courses N\n"
    "\n"
    "  --host ADDRESS     address to listen on (default 127.0.0.1)\n"
    "  --port N           port to listen on, 0 for any free one (default 8080)\n"
    "  --db LOCATION      SQLite file (default moxquest-store.db) or PostgreSQL URL\n"
    "  --classes FILE     the record classes, as JSON (default " MOX_DEFAULT_CLASSES
    ")\n"
    "  --workers N        database connections, the requests served at once (default: cores)\n"
    "  --threads N        threads serving requests (default: as many as database connections)\n"
    "  --connections N    client connections open at once (default 10000)\n"
    "  --rate-limit N     requests per second per client address, 0 for none (default 1000000)\n"
    "  --counter-limit N  plays, clears and stars per minute per address and per key, after a\n"
    "                     burst of 20; 0 for none (default 30)\n"
    "  --forwarded-for    behind a proxy: limit by the last X-Forwarded-For address\n"
    "  --order-refresh N  several processes on one PostgreSQL database: read the places of the\n"
    "                     records in each order afresh every N seconds (default 0: never)\n"
    "  --fill-courses N   add N generated OnlineCourse records for load tests, then exit\n";

struct Options {
  mox::store::HttpOptions http;
  std::string db = "moxquest-store.db";
  std::string classes = MOX_DEFAULT_CLASSES;
  std::size_t workers = 0;
  std::uint64_t order_refresh_seconds = 0;
  double rate_limit = 1000000;
  double counter_limit = 30;
  std::uint64_t fill = 0;
  // Kept apart from the count so that "--fill-courses 0" still adds nothing and exits instead of
  // starting the server.
  bool fill_asked = false;
};

template <typename Number>
bool parse_number(std::string_view text, Number& out) {
  // from_chars stops at the first character it cannot use, so the end pointer is compared too:
  // "80x" is refused rather than read as 80. Numbers too large for the type fail through ec.
  const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
  return result.ec == std::errc() && result.ptr == text.data() + text.size() && !text.empty();
}

bool parse_options(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--forwarded-for") {
      options.http.trust_forwarded_for = true;
      continue;
    }
    if (i + 1 >= argc) return false;
    const std::string_view value = argv[++i];
    bool ok = true;
    if (arg == "--host") {
      options.http.host = value;
    } else if (arg == "--port") {
      ok = parse_number(value, options.http.port) && options.http.port >= 0 && options.http.port <= 65535;
    } else if (arg == "--db") {
      options.db = value;
    } else if (arg == "--classes") {
      options.classes = value;
    } else if (arg == "--workers") {
      ok = parse_number(value, options.workers) && options.workers > 0;
    } else if (arg == "--connections") {
      ok = parse_number(value, options.http.max_connections) && options.http.max_connections > 0;
    } else if (arg == "--threads") {
      ok = parse_number(value, options.http.threads) && options.http.threads > 0;
    } else if (arg == "--counter-limit") {
      ok = parse_number(value, options.counter_limit) && options.counter_limit >= 0;
    } else if (arg == "--rate-limit") {
      ok = parse_number(value, options.rate_limit) && options.rate_limit >= 0;
    } else if (arg == "--order-refresh") {
      ok = parse_number(value, options.order_refresh_seconds);
    } else if (arg == "--fill-courses") {
      ok = parse_number(value, options.fill);
      options.fill_asked = true;
    } else {
      ok = false;
    }
    if (!ok) return false;
  }
  return true;
}

// Every open connection is a descriptor: the soft limit (often 1024) is raised to the hard one.
void allow_many_descriptors() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
  }
}

int serve(mox::store::RecordStore& store, Options options) {
  allow_many_descriptors();
  // A request holds a thread while the database answers it, so there are as many as connections.
  if (options.http.threads == 0) options.http.threads = store.connection_count();
  mox::store::Api api(store, {.max_body_bytes = options.http.max_body_bytes,
                              .requests_per_second = options.rate_limit,
                              .counter_changes_per_minute = options.counter_limit});
  mox::store::HttpServer server(api, options.http);
  const int port = server.bind();
  if (port < 0) {
    std::fprintf(stderr, "moxquest-store: cannot listen on %s:%d\n", options.http.host.c_str(),
                 options.http.port);
    return 1;
  }
  // Signals are taken by one thread that stops the server; every other thread keeps them blocked.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  std::thread stopper([&] {
    int signal = 0;
    sigwait(&signals, &signal);
    server.stop();
  });
  std::printf("moxquest-store listening on http://%s:%d\n", options.http.host.c_str(), port);
  std::fflush(stdout);
  const bool served = server.run();
  pthread_kill(stopper.native_handle(), SIGTERM);
  stopper.join();
  return served ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse_options(argc, argv, options)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::signal(SIGPIPE, SIG_IGN);
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  mox::store::keep_no_sqlite_memory_statistics();
  try {
    auto store = mox::store::RecordStore::open(
        mox::store::ClassTable::load(options.classes), mox::store::database_at(options.db),
        {.connections = options.workers,
         .order_refresh = std::chrono::seconds(options.order_refresh_seconds)});
    if (options.fill_asked) {
      mox::store::fill_courses(*store, options.fill);
      std::printf("added %llu OnlineCourse records\n", static_cast<unsigned long long>(options.fill));
      return 0;
    }
    return serve(*store, options);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "moxquest-store: %s\n", error.what());
    return 1;
  }
}
