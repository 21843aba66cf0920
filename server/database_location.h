#pragma once

#include <string>

#include "server/store/record_store.h"

namespace mox::store {

// The database a location names: a postgresql:// (or postgres://) connection URL, or else the path
// of a SQLite file (created when missing).
Database database_at(const std::string& location);

}  // namespace mox::store
