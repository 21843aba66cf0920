// The first pages kept between writes: a page read again after a write was answered must hold it,
// whichever way the write changes the page, while other readers keep reading and keeping the page.
#include "server/store/page_cache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "server/course_fill.h"
#include "store_classes.h"
#include "store_process.h"

namespace mox::store {
namespace {

using testing::Engine;

class PageCacheTest : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override {
    if (GetParam() == Engine::Postgres && !testing::pg_test_url())
      GTEST_SKIP() << "MOX_TEST_PG_URL is not set";
    database_.emplace(GetParam());
    store_ = testing::open_store(database_->location(), {.connections = 3});
    fill_courses(*store_, 40);
  }

  std::vector<Record> first_page() const {
    Query query;
    query.order_field = star_;
    query.limit = 6;
    return store_->find(courses_, query);
  }

  std::optional<Value> field_on_first_page(const std::string& object_id, std::size_t field) const {
    for (const Record& record : first_page()) {
      if (record.object_id == object_id) return record.fields[field];
    }
    return std::nullopt;
  }

  std::optional<testing::TestDatabase> database_;
  std::unique_ptr<RecordStore> store_;
  const RecordClass& courses_ = *testing::game_classes().find("OnlineCourse");
  const std::size_t star_ = *courses_.field_index("star");
  const std::size_t play_ = *courses_.field_index("play");
  const std::size_t name_ = *courses_.field_index("Name");
  const std::size_t cid_ = *courses_.field_index("CID");
};

TEST_P(PageCacheTest, AFirstPageReadAfterAnAnsweredWriteHoldsIt) {
  std::atomic<bool> stop{false};
  std::thread reader([&] {
    while (!stop.load()) first_page();
  });
  struct Case {
    const char* write;
    // Makes the write on the page's top record (or beside it) and says what the page must show.
    std::function<bool(const Record& top)> check;
  };
  int made = 0;
  const std::vector<Case> cases = {
      {"a play of the top course",
       [&](const Record& top) {
         const FieldChange raise[] = {{.field = play_, .increment = true, .value = std::int64_t{1}}};
         const auto raised = store_->update(courses_, top.object_id, raise, {}, "client");
         return field_on_first_page(top.object_id, play_) == raised.raised.at(0).second;
       }},
      {"a star that moves a course onto the page",
       [&](const Record& top) {
         const std::string voter = "page-cache-voter-" + std::to_string(made++);
         const FieldChange give[] = {{.field = star_, .increment = true, .value = std::int64_t{1}}};
         // The last course of the order, raised above the top one by as many stars as it lacks.
         Query last;
         last.order_field = star_;
         last.limit = 1;
         last.skip = 39;
         const std::string bottom = store_->find(courses_, last).at(0).object_id;
         const FieldChange set_star[] = {
             {.field = star_, .increment = false, .value = std::get<std::int64_t>(*top.fields[star_])}};
         store_->update(courses_, bottom, set_star, kFillKey);
         const auto raised = store_->update(courses_, bottom, give, voter, "client");
         return first_page().at(0).object_id == bottom &&
                field_on_first_page(bottom, star_) == raised.raised.at(0).second;
       }},
      {"a new course at the top",
       [&](const Record& top) {
         const FieldChange fields[] = {
             {.field = cid_,
              .increment = false,
              .value = generated_course_id(static_cast<std::uint64_t>(1000 + made++))},
             {.field = star_, .increment = false, .value = std::get<std::int64_t>(*top.fields[star_]) + 1}};
         return first_page().at(0).object_id == store_->create(courses_, fields, kFillKey).object_id;
       }},
      {"the creator renaming the top course",
       [&](const Record& top) {
         const std::string renamed = "Renamed " + std::to_string(made++);
         const FieldChange rename[] = {{.field = name_, .increment = false, .value = renamed}};
         store_->update(courses_, top.object_id, rename, kFillKey);
         return field_on_first_page(top.object_id, name_) == Value(renamed);
       }},
  };
  for (int round = 0; round < 5; ++round) {
    for (const Case& each : cases) {
      const Record top = first_page().at(0);
      EXPECT_TRUE(each.check(top)) << each.write << ", round " << round;
    }
  }
  stop.store(true);
  reader.join();
}

INSTANTIATE_TEST_SUITE_P(Engines, PageCacheTest, ::testing::Values(Engine::Sqlite, Engine::Postgres),
                         [](const auto& info) {
                           return info.param == Engine::Sqlite ? "Sqlite" : "Postgres";
                         });

}  // namespace
}  // namespace mox::store
