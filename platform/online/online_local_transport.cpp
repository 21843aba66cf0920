#include "platform/online/online_local_transport.h"

#include "server/store/api.h"
#include "server/store/record_store.h"

namespace mox {

OnlineLocalTransport::OnlineLocalTransport(store::ClassTable classes, std::filesystem::path file,
                                           size_t connections)
    : classes_(std::move(classes)), file_(std::move(file)), connections_(connections) {}

OnlineLocalTransport::~OnlineLocalTransport() = default;

std::string OnlineLocalTransport::Describe() const {
  return "this game's own records in " + file_.string();
}

void OnlineLocalTransport::Abort() {
  aborted_ = true;
}

store::Api* OnlineLocalTransport::Open(std::string& problem) {
  std::lock_guard lock(openMutex_);
  if (api_) return api_.get();
  try {
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    store_ = store::RecordStore::open(classes_, store::sqlite_database(file_.string()),
                                      store::StoreOptions{.connections = connections_});
    // One player asks for nothing a rate limit would stop.
    api_ = std::make_unique<store::Api>(
        *store_, store::ApiOptions{.requests_per_second = 0, .counter_changes_per_minute = 0});
    return api_.get();
  } catch (const std::exception& error) {
    store_.reset();
    problem = "the online records in " + file_.string() + " cannot be opened: " + error.what();
    return nullptr;
  }
}

OnlineResponse OnlineLocalTransport::Send(const OnlineRequest& request, const std::string& key) {
  OnlineResponse response;
  std::string problem;
  store::Api* api = aborted_ ? nullptr : Open(problem);
  if (api == nullptr) {
    response.failed = true;
    response.failure =
        OnlineError{OnlineError::Kind::Unreachable, 0, aborted_ ? "the online store is closing" : problem};
    return response;
  }
  const store::ApiResponse answer =
      api->handle(store::ApiRequest{.method = request.method,
                                    .path = request.path,
                                    .params = request.params,
                                    .key = request.withKey ? std::string_view(key) : std::string_view(),
                                    .body = request.body,
                                    .client = "this game"});
  response.status = answer.status;
  response.body = answer.body;
  return response;
}

}  // namespace mox
