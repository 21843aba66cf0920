#include "platform/online/online_store.h"

#include <variant>

#include "platform/engine/engine.h"
#include "platform/online/online_http_transport.h"
#include "platform/online/online_key.h"
#include "platform/online/online_local_transport.h"
#include "platform/online/online_store_url.h"
#include "platform/online/online_wire.h"

namespace mox {

namespace {

OnlineError NoClasses() {
  return OnlineError{OnlineError::Kind::Invalid, 0,
                     std::string("the game's data has no readable ") + OnlineStore::kClassesFile};
}

}  // namespace

OnlineStore::OnlineStore(Engine& engine, OnlineSettings settings)
    : engine_(engine), settings_(std::move(settings)) {
  const std::filesystem::path file = engine.Options().gameData / kClassesFile;
  try {
    classes_ = store::ClassTable::load(file.string());
  } catch (const std::exception& error) {
    engine_.GetLog().Error(std::string("online: ") + error.what());
  }
}

OnlineStore::~OnlineStore() {
  *alive_ = false;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  if (transport_) transport_->Abort();
  for (auto& worker : workers_) worker.join();
}

void OnlineStore::Enqueue(std::function<void()> job) {
  if (!classes_) {
    // Without its classes the store can make no request; the job sees that and fails at once.
    Deliver(std::move(job));
    return;
  }
  {
    std::lock_guard lock(mutex_);
    if (!transport_) {
      if (const auto url = OnlineStoreUrl::Parse(settings_.storeUrl)) {
        transport_ = std::make_unique<OnlineHttpTransport>(*url, settings_.timeout);
      } else {
        if (!settings_.storeUrl.empty())
          engine_.GetLog().Error("online: \"" + settings_.storeUrl + "\" is not a server address");
        transport_ = std::make_unique<OnlineLocalTransport>(
            *classes_, settings_.folder / OnlineLocalTransport::kFileName, kWorkers);
      }
      engine_.GetLog().Info("online: records are kept by " + transport_->Describe());
      for (size_t i = 0; i < kWorkers; ++i) workers_.emplace_back([this] { Work(); });
    }
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void OnlineStore::Work() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    job();
  }
}

void OnlineStore::Deliver(std::function<void()> fn) {
  engine_.Post([alive = alive_, fn = std::move(fn)] {
    if (*alive) fn();
  });
}

std::optional<std::string> OnlineStore::Key() {
  std::lock_guard lock(keyMutex_);
  if (!key_) {
    std::string problem;
    key_ = OnlineKey::LoadOrCreate(settings_.folder, engine_.GetLog(), problem);
    if (!key_) engine_.GetLog().Error("online: no installation key: " + problem);
  }
  return key_;
}

void OnlineStore::Find(const OnlineQuery& query, FindCallback callback) {
  Enqueue([this, query, callback = std::move(callback)] {
    OnlineFindAnswer answer;
    const auto request = FindRequest(query);
    if (!classes_) {
      answer.error = NoClasses();
    } else if (const auto* error = std::get_if<OnlineError>(&request)) {
      answer.error = *error;
    } else {
      answer = ReadFindAnswer(*classes_, query.ClassName(),
                              transport_->Send(std::get<OnlineRequest>(request), {}));
    }
    if (answer.error)
      engine_.GetLog().Info("online: a find of " + query.ClassName() + " failed: " + answer.error->message);
    Deliver([callback, answer = std::move(answer)]() mutable {
      if (callback) callback(std::move(answer.records), std::move(answer.error));
    });
  });
}

void OnlineStore::Save(const OnlineRecord& record, SaveCallback callback) {
  Enqueue([this, record, callback = std::move(callback)] {
    OnlineSaveAnswer answer;
    if (!classes_) {
      answer.error = NoClasses();
    } else if (record.IsStored() && !record.HasChanges()) {
      answer.saved = record;
    } else if (const auto request = SaveRequest(*classes_, record);
               const auto* error = std::get_if<OnlineError>(&request)) {
      answer.error = *error;
    } else if (const auto key = Key()) {
      answer = ReadSaveAnswer(*classes_, record, transport_->Send(std::get<OnlineRequest>(request), *key));
    } else {
      answer.error = OnlineError{OnlineError::Kind::Invalid, 0, "this installation has no online key"};
    }
    if (answer.error)
      engine_.GetLog().Info("online: a save of " + record.ClassName() + " failed: " + answer.error->message);
    Deliver([callback, answer = std::move(answer)]() mutable {
      if (callback) callback(std::move(answer.saved), std::move(answer.error));
    });
  });
}

void InstallOnlineStore(Engine& engine) {
  const EngineOptions& options = engine.Options();
  engine.AddSystem(std::make_unique<OnlineStore>(
      engine, OnlineSettings::Load(options.userData, options.storeUrl, engine.GetLog())));
}

}  // namespace mox
