#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "server/store/rate_limiter.h"
#include "server/store/record_store.h"

namespace mox::store {

// One HTTP request as the transport decoded it: the path and the query parameters already
// percent-decoded, the X-MoxQuest-Key header (empty when absent) and the peer's address.
struct ApiRequest {
  std::string_view method;
  std::string_view path;
  std::span<const std::pair<std::string, std::string>> params;
  std::string_view key;
  std::string_view body;
  std::string_view client;
};

struct ApiResponse {
  int status = 200;
  std::string body;      // JSON
  std::string location;  // for 201: the path of the new record
};

struct ApiOptions {
  std::size_t max_body_bytes = 64 * 1024;
  double requests_per_second = 1000000;  // per client address; 0 turns the limit off
  // Changes of public counters by other players than the creator (a play, a clear, a star), per
  // minute, each for a client address and for a key; a burst of kCounterBurst passes at once.
  // 0 turns the limit off.
  double counter_changes_per_minute = 30;
};

inline constexpr double kCounterBurst = 20;

// The REST interface of the record store, independent of any socket:
//   GET  /1/classes/CLASS?where=JSON&order=-FIELD&limit=N&skip=N  -> {"results":[...]}
//   GET  /1/classes/CLASS/OBJECTID                                -> the record
//   POST /1/classes/CLASS                                         -> 201 {"objectId","createdAt"}
//   PUT  /1/classes/CLASS/OBJECTID                                -> {"updatedAt", raised counters}
// A field value {"__op":"Increment","amount":N} is raised in the database; dates travel as
// {"__type":"Date","iso":"YYYY-MM-DDTHH:MM:SS.mmmZ"}. Errors answer {"code":N,"error":"message"}
// with a 4xx or 5xx status and change nothing. Thread-safe; never throws.
class Api {
 public:
  Api(RecordStore& store, ApiOptions options);

  ApiResponse handle(const ApiRequest& request) noexcept;

 private:
  ApiResponse route(const ApiRequest& request);

  RecordStore& store_;
  ApiOptions options_;
  RateLimiter limiter_;
  RateLimiter counter_clients_;
  RateLimiter counter_keys_;
};

}  // namespace mox::store
