#include "store_classes.h"

#include "server/database_location.h"

namespace mox::store::testing {

const ClassTable& game_classes() {
  static const ClassTable classes = ClassTable::load(MOX_DEFAULT_CLASSES);
  return classes;
}

std::unique_ptr<RecordStore> open_store(const std::string& location, StoreOptions options) {
  return RecordStore::open(game_classes(), database_at(location), options);
}

}  // namespace mox::store::testing
