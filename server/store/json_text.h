#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mox::store {

// Length of the well-formed UTF-8 sequence of two or more bytes at text[at], or 0 when it is not one
// (plain ASCII bytes included).
std::size_t utf8_sequence(std::string_view text, std::size_t at);
// True when every byte belongs to well-formed UTF-8 (no overlong forms, surrogates or code points past
// U+10FFFF).
bool is_valid_utf8(std::string_view text);

// Appends a JSON string literal: control characters escaped, and any byte that is not part of
// well-formed UTF-8 replaced by U+FFFD, so that the reply is valid JSON whatever a request echoed.
void append_json_string(std::string& out, std::string_view text);
// Appends the shortest decimal text that reads back as the same double.
void append_json_number(std::string& out, double value);
void append_json_number(std::string& out, long long value);

}  // namespace mox::store
