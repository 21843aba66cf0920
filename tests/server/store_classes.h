#pragma once

#include <memory>
#include <string>

#include "server/store/record_store.h"

namespace mox::store::testing {

// The game's record classes, as the server reads them by default.
const ClassTable& game_classes();
// A store with the game's classes on a SQLite file or a PostgreSQL URL.
std::unique_ptr<RecordStore> open_store(const std::string& location, StoreOptions options = {});

}  // namespace mox::store::testing
