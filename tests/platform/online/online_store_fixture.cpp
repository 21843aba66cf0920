#include "platform/online/online_store_fixture.h"

#include <thread>

namespace mox::testing {

namespace {

class InGame : public OnlineBackend {
 public:
  std::string StoreUrl() const override { return {}; }
};

}  // namespace

OnlineBackendKind InGameRecords() {
  return {"InGame", [] { return std::make_unique<InGame>(); }};
}

std::string BackendName(const ::testing::TestParamInfo<OnlineBackendKind>& info) {
  return info.param.name;
}

void PrintTo(const OnlineBackendKind& kind, std::ostream* out) {
  *out << kind.name;
}

void OnlineStoreTest::SetUp() {
  backend_ = GetParam().make();
  store_ = std::make_unique<OnlineStore>(game_.engine(), Settings(game_.userData()));
}

OnlineSettings OnlineStoreTest::Settings(const std::filesystem::path& folder,
                                         std::chrono::milliseconds timeout) const {
  OnlineSettings settings;
  settings.storeUrl = backend_->StoreUrl();
  settings.timeout = timeout;
  settings.folder = folder;
  return settings;
}

std::unique_ptr<OnlineStore> OnlineStoreTest::OtherInstallation(const TempDir& folder) {
  return std::make_unique<OnlineStore>(game_.engine(), Settings(folder.path()));
}

bool OnlineStoreTest::RunUntil(const std::function<bool()>& done, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    game_.engine().RunFrame(1.0f / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

OnlineStoreTest::Found OnlineStoreTest::Find(const OnlineQuery& query, OnlineStore* store) {
  std::optional<Found> found;
  (store ? *store : *store_)
      .Find(query, [&](std::vector<OnlineRecord> records, std::optional<OnlineError> error) {
        found = Found{std::move(records), std::move(error)};
      });
  EXPECT_TRUE(RunUntil([&] { return found.has_value(); })) << "the find never called back";
  return found.value_or(Found{});
}

OnlineStoreTest::Saved OnlineStoreTest::Save(const OnlineRecord& record, OnlineStore* store) {
  std::optional<Saved> saved;
  (store ? *store : *store_)
      .Save(record, [&](std::optional<OnlineRecord> stored, std::optional<OnlineError> error) {
        saved = Saved{std::move(stored), std::move(error)};
      });
  EXPECT_TRUE(RunUntil([&] { return saved.has_value(); })) << "the save never called back";
  return saved.value_or(Saved{});
}

OnlineRecord OnlineStoreTest::Stored(const OnlineRecord& record, OnlineStore* store) {
  Saved saved = Save(record, store);
  EXPECT_FALSE(saved.error) << saved.error->message;
  EXPECT_TRUE(saved.record && saved.record->IsStored());
  return saved.record.value_or(record);
}

OnlineRecord OnlineStoreTest::Course(const std::string& cid, int star, int play) {
  OnlineRecord course("OnlineCourse");
  course.Set("CID", cid);
  course.Set("ID", cid.substr(0, 14));
  course.Set("Name", "Mox");
  course.Set("CName", "Course " + cid);
  course.Set("Cdata", std::string(260, '0'));
  course.Set("star", star);
  course.Set("play", play);
  course.Set("clear", 0);
  course.Set("UploadTime", OnlineDate{std::chrono::milliseconds{1556894227250}});
  return course;
}

}  // namespace mox::testing
