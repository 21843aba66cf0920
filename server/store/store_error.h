#pragma once

#include <stdexcept>
#include <string>

namespace mox::store {

// Every refusal of the store carries a kind the caller can map to its own reply (an HTTP status on
// the server, an error callback in the game) and a message meant for the person reading the log.
class StoreError : public std::runtime_error {
 public:
  enum class Kind {
    BadRequest,    // the request itself is wrong; retrying it cannot help
    Unauthorized,  // a key is needed and none (or a malformed one) was given
    Forbidden,     // the key given is not the record creator's
    NotFound,
    Taken,        // a unique value already belongs to a record of another key
    Unavailable,  // the database is busy or unreachable; retrying later may help
    Internal,
  };

  StoreError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}

  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

}  // namespace mox::store
