#pragma once

#include <string>
#include <string_view>

namespace mox::store {

// Record identifiers: 10 random letters and digits from the system's secure generator, so that
// they cannot be guessed from one another.
std::string new_object_id();
bool is_object_id(std::string_view text);

}  // namespace mox::store
