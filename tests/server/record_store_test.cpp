// The storage layer in-process, as the game uses it on a local file when no server is set.
#include "server/store/record_store.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <random>
#include <thread>

#include "server/course_fill.h"
#include "server/store/sql_builder.h"
#include "store_classes.h"
#include "store_process.h"

namespace mox::store {
namespace {

using testing::PgDatabase;
using testing::TempDir;

// A query without a filter; order_field is an index into the class's fields, not a name.
Query ordered(std::size_t order_field, int limit, std::int64_t skip) {
  Query query;
  query.order_field = order_field;
  query.limit = limit;
  query.skip = skip;
  return query;
}

// Every query shape the store accepts: each filter or none, each order or none, from the top or
// from a remembered start.
std::vector<std::pair<const RecordClass*, PageShape>> all_page_shapes() {
  std::vector<std::pair<const RecordClass*, PageShape>> shapes;
  for (const RecordClass& record_class : testing::game_classes().classes()) {
    std::vector<std::optional<std::size_t>> filters{std::nullopt}, orders{std::nullopt};
    for (std::size_t f = 0; f < record_class.fields.size(); ++f) {
      if (record_class.fields[f].filterable) filters.emplace_back(f);
      if (record_class.fields[f].orderable) orders.emplace_back(f);
    }
    for (const auto& filter : filters) {
      for (const auto& order : orders) {
        for (const bool from_cursor : {false, true}) {
          shapes.push_back(
              {&record_class, PageShape{.filter = filter, .order = order, .from_cursor = from_cursor}});
        }
      }
    }
  }
  return shapes;
}

// Names a shape in failure messages, for example "OnlineCourse =CID -star from a start".
std::string describe(const RecordClass& record_class, const PageShape& shape) {
  return std::string(record_class.name) +
         (shape.filter ? " =" + std::string(record_class.fields[*shape.filter].name) : "") +
         (shape.order ? " -" + std::string(record_class.fields[*shape.order].name) : "") +
         (shape.from_cursor ? " from a start" : "");
}

TEST(RecordStoreTest, EveryAcceptedQueryShapeRunsOnAnIndexInSqlite) {
  TempDir dir;
  const std::string path = (dir.path() / "store.db").string();
  testing::open_store(path, {.connections = 1});
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  for (const auto& [record_class, shape] : all_page_shapes()) {
    const std::string sql = "EXPLAIN QUERY PLAN " + page_sql(Dialect::Sqlite, *record_class, shape);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    std::string plan;
    while (sqlite3_step(statement) == SQLITE_ROW) {
      plan += reinterpret_cast<const char*>(sqlite3_column_text(statement, 3));
      plan += "\n";
    }
    sqlite3_finalize(statement);
    EXPECT_NE(plan.find("INDEX"), std::string::npos) << describe(*record_class, shape) << ":\n" << plan;
    EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << describe(*record_class, shape) << ":\n" << plan;
  }
  sqlite3_close(db);
}

TEST(RecordStoreTest, EveryAcceptedQueryShapeRunsOnAnIndexInPostgres) {
  const auto server = testing::pg_test_url();
  if (!server) GTEST_SKIP() << "MOX_TEST_PG_URL is not set";
  const PgDatabase database(*server);
  testing::open_store(database.url(), {.connections = 1});
  PGconn* conn = PQconnectdb(database.url().c_str());
  ASSERT_EQ(PQstatus(conn), CONNECTION_OK);
  // On empty tables scanning and sorting are cheapest; discourage them to see what the indexes
  // serve. A plan that still sorts or scans has no index for its shape.
  PQclear(PQexec(conn, "SET enable_seqscan = off; SET enable_bitmapscan = off; SET enable_sort = off"));
  int number = 0;
  for (const auto& [record_class, shape] : all_page_shapes()) {
    std::vector<std::string> values;
    if (shape.filter) values.emplace_back("x");
    if (shape.from_cursor) {
      if (shape.order) values.emplace_back("0");
      values.emplace_back("x");
    }
    values.emplace_back("6");
    values.emplace_back("0");
    const std::string name = "shape" + std::to_string(number++);
    PGresult* prepared =
        PQprepare(conn, name.c_str(), page_sql(Dialect::Postgres, *record_class, shape).c_str(), 0, nullptr);
    ASSERT_EQ(PQresultStatus(prepared), PGRES_COMMAND_OK) << PQresultErrorMessage(prepared);
    PQclear(prepared);
    std::string explain = "EXPLAIN EXECUTE " + name + "(";
    for (std::size_t i = 0; i < values.size(); ++i) explain += (i == 0 ? "'" : ", '") + values[i] + "'";
    PGresult* result = PQexec(conn, (explain + ")").c_str());
    ASSERT_EQ(PQresultStatus(result), PGRES_TUPLES_OK) << PQresultErrorMessage(result);
    std::string plan;
    for (int row = 0; row < PQntuples(result); ++row) plan += std::string(PQgetvalue(result, row, 0)) + "\n";
    PQclear(result);
    EXPECT_NE(plan.find("Index"), std::string::npos) << describe(*record_class, shape) << ":\n" << plan;
    EXPECT_EQ(plan.find("Seq Scan"), std::string::npos) << describe(*record_class, shape) << ":\n" << plan;
    EXPECT_EQ(plan.find("Sort"), std::string::npos) << describe(*record_class, shape) << ":\n" << plan;
  }
  PQfinish(conn);
}

// Processes sharing one PostgreSQL database each follow only their own writes as they commit;
// another process's writes reach their deep pages with the next reading of the orders.
TEST(RecordStoreTest, DeepPagesOfOneProcessFollowAnotherProcesssWritesOnTheNextRefresh) {
  const auto server = testing::pg_test_url();
  if (!server) GTEST_SKIP() << "MOX_TEST_PG_URL is not set";
  const PgDatabase database(*server);
  const auto writer = testing::open_store(database.url(), {.connections = 1});
  const RecordClass& courses = *writer->classes().find("OnlineCourse");
  const std::size_t star = *courses.field_index("star");
  const std::size_t cid = *courses.field_index("CID");
  const auto add_courses = [&](int from, int to, std::int64_t stars) {
    for (int i = from; i < to; ++i) {
      const FieldChange fields[] = {
          {.field = cid, .increment = false, .value = generated_course_id(static_cast<std::uint64_t>(i))},
          {.field = star, .increment = false, .value = stars}};
      writer->create(courses, fields, kFillKey);
    }
  };
  add_courses(0, 700, 1);
  const auto reader = testing::open_store(
      database.url(), {.connections = 1, .order_refresh = std::chrono::milliseconds(100)});
  // Ahead of every course the reader has placed.
  add_courses(700, 1000, 5);
  const auto ids = [&](RecordStore& store) {
    std::vector<std::string> out;
    for (const Record& record : store.find(courses, ordered(star, 6, 500))) out.push_back(record.object_id);
    return out;
  };
  const auto expected = ids(*writer);
  ASSERT_EQ(expected.size(), 6u);
  bool caught_up = false;
  for (int attempt = 0; attempt < 200 && !caught_up; ++attempt) {
    caught_up = ids(*reader) == expected;
    if (!caught_up) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(caught_up) << "the page at skip 500 never took in the other process's courses";
}

class FilledStoreTest : public ::testing::Test {
 protected:
  static constexpr int kCourses = 900;

  FilledStoreTest() : store_(testing::open_store(path(), {.connections = 2})) {
    fill_courses(*store_, kCourses);
  }

  std::string path() const { return (dir_.path() / "store.db").string(); }

  const RecordClass& courses_ = *testing::game_classes().find("OnlineCourse");
  TempDir dir_;
  std::unique_ptr<RecordStore> store_;
};

TEST_F(FilledStoreTest, DeepPagesFromRememberedStartsEqualPagesCountedFromTheTop) {
  const std::size_t star = *courses_.field_index("star");
  const auto ids = [](const std::vector<Record>& records) {
    std::vector<std::string> out;
    for (const Record& record : records) out.push_back(record.object_id);
    return out;
  };
  // Reading every page in turn leaves a start behind at each of them.
  std::vector<std::string> all;
  for (int skip = 0; skip < kCourses; skip += 100) {
    const auto page = ids(store_->find(courses_, ordered(star, 100, skip)));
    all.insert(all.end(), page.begin(), page.end());
  }
  ASSERT_EQ(all.size(), static_cast<std::size_t>(kCourses));
  // A second store on the same file has no starts and counts every page from the top.
  const auto fresh = testing::open_store(path(), {.connections = 1});
  for (const int skip : {64, 99, 100, 101, 333, 555, 799, 800, 894, 899}) {
    const Query query = ordered(star, 6, skip);
    const auto warm = ids(store_->find(courses_, query));
    EXPECT_EQ(warm, ids(fresh->find(courses_, query))) << "skip " << skip;
    const std::vector<std::string> expected(all.begin() + skip, all.begin() + std::min(skip + 6, kCourses));
    EXPECT_EQ(warm, expected) << "skip " << skip;
  }
}

// The order's places kept up by the writes themselves must agree with the database counting every
// page from the top, while stars, plays and new courses move records across the kept places and
// crowd many of them into one stretch of the order.
TEST_F(FilledStoreTest, DeepPagesStayExactWhileWritesMoveRecordsAcrossTheKeptPlaces) {
  const std::size_t star = *courses_.field_index("star");
  const std::size_t play = *courses_.field_index("play");
  const std::size_t cid = *courses_.field_index("CID");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  const auto counted_from_top = [&](const char* field, std::int64_t skip) {
    const std::string sql = std::string("SELECT \"objectId\" FROM \"OnlineCourse\" ORDER BY ") +
                            (field ? std::string("\"") + field + "\" DESC, " : std::string()) +
                            "\"objectId\" DESC LIMIT 6 OFFSET ?";
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_bind_int64(statement, 1, skip);
    std::vector<std::string> ids;
    while (sqlite3_step(statement) == SQLITE_ROW) {
      ids.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    }
    sqlite3_finalize(statement);
    return ids;
  };
  const auto page_ids = [&](std::optional<std::size_t> order, std::int64_t skip) {
    Query query;
    query.order_field = order;
    query.limit = 6;
    query.skip = skip;
    std::vector<std::string> ids;
    for (const Record& record : store_->find(courses_, query)) ids.push_back(record.object_id);
    return ids;
  };

  std::vector<std::string> ids;
  for (std::int64_t skip = 0; skip < kCourses; skip += 100) {
    for (const Record& record : store_->find(courses_, ordered(star, 100, skip)))
      ids.push_back(record.object_id);
  }
  std::mt19937 random(24);
  int records = kCourses;
  std::vector<std::pair<std::string, std::string>> given;  // voter, course
  for (int round = 0; round < 8; ++round) {
    for (int write = 0; write < 60; ++write) {
      const std::string& course = ids[random() % ids.size()];
      const FieldChange raise_play[] = {{.field = play, .increment = true, .value = std::int64_t{1}}};
      store_->update(courses_, course, raise_play, {}, "client");
      const std::string voter =
          "voter-key-" + std::to_string(round) + "-" + std::to_string(write) + "-padding";
      const FieldChange give_star[] = {{.field = star, .increment = true, .value = std::int64_t{1}}};
      const std::string& starred = ids[random() % ids.size()];
      store_->update(courses_, starred, give_star, voter, "client");
      // Every other star is taken back later, moving its course down again.
      if (write % 2 == 0) given.emplace_back(voter, starred);
    }
    for (std::size_t i = 0; i < given.size() / 2; ++i) {
      const FieldChange take_back[] = {{.field = star, .increment = true, .value = std::int64_t{-1}}};
      store_->update(courses_, given.back().second, take_back, given.back().first, "client");
      given.pop_back();
    }
    // New courses at the top of both orders: one stretch of the order grows far past its share.
    for (int create = 0; create < 50; ++create) {
      const FieldChange fields[] = {
          {.field = cid,
           .increment = false,
           .value = generated_course_id(static_cast<std::uint64_t>(records++))},
          {.field = star, .increment = false, .value = std::int64_t{100000}},
          {.field = play, .increment = false, .value = std::int64_t{100000 + create % 3}}};
      ids.push_back(store_->create(courses_, fields, kFillKey).object_id);
    }
    for (int probe = 0; probe < 40; ++probe) {
      const std::int64_t skip = static_cast<std::int64_t>(random() % static_cast<unsigned>(records));
      EXPECT_EQ(page_ids(star, skip), counted_from_top("star", skip))
          << "star, skip " << skip << ", round " << round;
      EXPECT_EQ(page_ids(play, skip), counted_from_top("play", skip))
          << "play, skip " << skip << ", round " << round;
      EXPECT_EQ(page_ids(std::nullopt, skip), counted_from_top(nullptr, skip))
          << "objectId, skip " << skip << ", round " << round;
    }
  }
  sqlite3_close(db);
}

TEST_F(FilledStoreTest, GeneratedCoursesAreFoundByCidAndBelongToTheFillKey) {
  const std::size_t cid = *courses_.field_index("CID");
  const std::size_t cname = *courses_.field_index("CName");
  Query by_cid;
  by_cid.equal_field = cid;
  by_cid.equal_value = generated_course_id(7);
  const auto found = store_->find(courses_, by_cid);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(std::get<std::string>(*found[0].get("CID")), generated_course_id(7));
  // The upload time must come back as a Date, not as its text.
  EXPECT_TRUE(std::holds_alternative<Date>(*found[0].get("UploadTime")));

  // With increment false the value replaces the field instead of being added to it.
  const FieldChange rename[] = {{.field = cname, .increment = false, .value = std::string("Renamed")}};
  try {
    store_->update(courses_, found[0].object_id, rename, "someone-else-0123456789");
    // Reached only if update() did not throw; without this line a permitted foreign rename would
    // pass in silence.
    ADD_FAILURE() << "a foreign key renamed the course";
  } catch (const StoreError& error) {
    EXPECT_EQ(error.kind(), StoreError::Kind::Forbidden);
  }
  // The same change to the same record succeeds with the fill key, so the refusal above came from
  // the key alone.
  store_->update(courses_, found[0].object_id, rename, kFillKey);
  EXPECT_EQ(std::get<std::string>(*store_->get(courses_, found[0].object_id)->get("CName")), "Renamed");
}

}  // namespace
}  // namespace mox::store
