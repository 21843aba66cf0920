#pragma once
// Why an online find or save failed. Callers of the game only look at whether there is one; the kind
// and message are for the log and for tests. Messages never hold the installation's key.
#include <string>

namespace mox {

struct OnlineError {
  enum class Kind {
    Unreachable,  // no connection (refused, dropped, unknown host), or the local database cannot open
    TimedOut,     // no complete answer within the timeout
    Refused,      // the store answered with an error status (bad request, foreign key, rate limit, ...)
    BadAnswer,    // the answer is not what the store sends
    Invalid,      // the request could not be made (text that is not UTF-8, no key for a write)
  };

  Kind kind = Kind::Unreachable;
  int status = 0;  // the HTTP status of a refusal; 0 otherwise
  std::string message;
};

}  // namespace mox
