#pragma once

#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "server/store/group_commit.h"
#include "server/store/rank_ladder.h"
#include "server/store/record_class.h"
#include "server/store/record_store.h"
#include "server/store/sql_connection.h"

namespace mox::store {

// One create or update waiting for its batch. Its caller has checked the changes and the key; the
// batch fills in the outcome: created or updated, or error.
struct WriteJob : GroupCommit::Ticket {
  const RecordClass* record_class = nullptr;
  bool create = false;
  std::string_view object_id;  // the record an update changes
  std::span<const FieldChange> changes;
  std::string owner;       // hash of the creator's key: a create's, or the one an update must match
  bool is_public = false;  // an update that only moves public counters by one, allowed to anyone
  std::string voter;       // who gives or takes back a vote
  Date at;

  std::optional<Created> created;
  std::optional<Updated> updated;
  std::exception_ptr error;
};

// A record moving in one order of its class (ORDER: the order field, or none for the order by
// objectId alone).
struct OrderMove {
  const RecordClass* record_class = nullptr;
  std::optional<std::size_t> order;
  RankLadder::Move move;
};

// Runs a batch of writes on CONNECTION, the one connection of this process that writes, and
// commits them together before any is answered. Raises of tallies by anyone (plays, clears) are
// combined: one statement for all the records raised (on SQLite one per record), the raises of one
// record added up, and each raise still answered with the value it reached in queue order. Every
// other write runs on its own within the batch, so a refused one changes nothing and leaves the
// others be. When the batch as a whole fails (its commit, the connection), every write in it gets
// that error. MOVES receives how the committed writes moved records in the orders.
void run_write_batch(SqlConnection& connection, Dialect dialect, std::span<WriteJob* const> jobs,
                     std::vector<OrderMove>& moves);

}  // namespace mox::store
