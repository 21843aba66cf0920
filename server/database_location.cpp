#include "server/database_location.h"

#include "server/pg_connection.h"

namespace mox::store {

Database database_at(const std::string& location) {
  if (!location.starts_with("postgresql://") && !location.starts_with("postgres://")) {
    return sqlite_database(location);
  }
  return Database{.dialect = Dialect::Postgres,
                  .connect = [location] { return std::make_unique<PgConnection>(location); }};
}

}  // namespace mox::store
