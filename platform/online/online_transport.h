#pragma once
// How requests of the record store's REST interface reach a store: over HTTP to a moxquest-store, or
// to the same storage code inside the game. Send is called on the online workers, several at once.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/online/online_error.h"

namespace mox {

// Answers larger than this are refused: a full page of the largest courses is about 2 MB.
inline constexpr size_t kMaxOnlineAnswerBytes = 8 * 1024 * 1024;

struct OnlineRequest {
  std::string method;                                       // GET, POST or PUT
  std::string path;                                         // decoded, e.g. /1/classes/OnlineCourse/OBJECTID
  std::vector<std::pair<std::string, std::string>> params;  // decoded query parameters
  std::string body;                                         // JSON, for POST and PUT
  bool withKey = false;                                     // a write: sends the installation key
};

// What came back: a status and body, or a failure (no answer at all).
struct OnlineResponse {
  int status = 0;
  std::string body;
  bool failed = false;
  OnlineError failure;
};

class OnlineTransport {
 public:
  virtual ~OnlineTransport() = default;
  // Thread-safe; blocks until the answer, a failure or the timeout. KEY is empty for reads.
  virtual OnlineResponse Send(const OnlineRequest& request, const std::string& key) = 0;
  // Ends every Send in progress with a failure and makes later ones fail at once (the store is
  // closing). Thread-safe.
  virtual void Abort() = 0;
  // For the log: the server's URL, or where the local records are kept.
  virtual std::string Describe() const = 0;
};

}  // namespace mox
