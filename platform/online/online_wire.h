#pragma once
// The record store's REST interface as the game speaks it (server/README.md): queries and saves become
// requests, answers become records or errors. Pure functions of their arguments; any thread.
//
// Saving a stored record sends only the fields set since it was read. A public counter ("play",
// "clear", "star") set to one more, one less or the same as it was read goes as an Increment of that
// difference, which the store applies atomically and lets any player make; other changes need the key
// of the record's creator. CLASSES are the record classes the game keeps online.
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/online/online_error.h"
#include "platform/online/online_query.h"
#include "platform/online/online_record.h"
#include "platform/online/online_transport.h"
#include "server/store/record_class.h"

namespace mox {

struct OnlineFindAnswer {
  std::vector<OnlineRecord> records;
  std::optional<OnlineError> error;
};

struct OnlineSaveAnswer {
  std::optional<OnlineRecord> saved;  // the record as stored now
  std::optional<OnlineError> error;
};

std::variant<OnlineRequest, OnlineError> FindRequest(const OnlineQuery& query);
// A POST for a new record, a PUT of the changes for a stored one (which must have changes).
std::variant<OnlineRequest, OnlineError> SaveRequest(const store::ClassTable& classes,
                                                     const OnlineRecord& record);

// RESPONSE to a find on CLASS_NAME: {"results":[record, ...]} with each field in its class's type.
OnlineFindAnswer ReadFindAnswer(const store::ClassTable& classes, const std::string& className,
                                const OnlineResponse& response);
// RESPONSE to SaveRequest(SENT): 201 {"objectId","createdAt"} or 200 {"updatedAt", raised counters}.
OnlineSaveAnswer ReadSaveAnswer(const store::ClassTable& classes, const OnlineRecord& sent,
                                const OnlineResponse& response);

}  // namespace mox
