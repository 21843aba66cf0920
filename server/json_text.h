#pragma once

#include <string>
#include <string_view>

namespace mox::store {

// Appends a JSON string literal: control characters escaped, and any byte that is not part of
// well-formed UTF-8 replaced by U+FFFD, so that the reply is valid JSON whatever a request echoed.
void append_json_string(std::string& out, std::string_view text);
// Appends the shortest decimal text that reads back as the same double.
void append_json_number(std::string& out, double value);
void append_json_number(std::string& out, long long value);

}  // namespace mox::store
