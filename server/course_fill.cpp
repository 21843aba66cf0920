#include "server/course_fill.h"

#include <cmath>
#include <cstdio>
#include <random>
#include <stdexcept>

#include "server/store/iso_date.h"

namespace mox::store {
namespace {

constexpr std::uint64_t kCoursesPerPlayer = 3;
constexpr std::size_t kShortCourseLength = 260;
constexpr std::int64_t kTwoYearsMs = 2LL * 365 * 86400000;

}  // namespace

// Number 7 is slot 2 of player 2 and gives "0000-0000-0002-0002".
std::string generated_course_id(std::uint64_t i) {
  const std::uint64_t player = i / kCoursesPerPlayer;
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%04u-%04u-%04u-%04u",
                static_cast<unsigned>(player / 100000000 % 10000),
                static_cast<unsigned>(player / 10000 % 10000), static_cast<unsigned>(player % 10000),
                static_cast<unsigned>(i % kCoursesPerPlayer + 1));
  return buffer;
}

void fill_courses(RecordStore& store, std::uint64_t count) {
  const RecordClass* found = store.classes().find("OnlineCourse");
  if (found == nullptr) throw std::invalid_argument("the record classes have no OnlineCourse to fill");
  const RecordClass& courses = *found;
  const auto index = [&](std::string_view name) { return *courses.field_index(name); };
  const std::size_t cid = index("CID"), id = index("ID"), name = index("Name"), cname = index("CName"),
                    cdata = index("Cdata"), star = index("star"), play = index("play"),
                    clear = index("clear"), upload = index("UploadTime");
  std::mt19937_64 random(count);
  std::exponential_distribution<double> popularity(0.35);
  std::uniform_int_distribution<std::int64_t> age(0, kTwoYearsMs);
  std::uniform_int_distribution<int> block(0, 11);
  const std::int64_t newest = now().ms;
  std::uint64_t i = 0;
  store.import_records(courses, [&](ImportRecord& record) {
    if (i == count) return false;
    const std::string course_id = generated_course_id(i);
    const std::int64_t stars = static_cast<std::int64_t>(popularity(random));
    const std::int64_t plays = stars * 7 + static_cast<std::int64_t>(popularity(random) * 20);
    std::string data(kShortCourseLength, '0');
    for (char& cell : data) {
      const int value = block(random);
      if (value < 4) cell = static_cast<char>('0' + value);
    }
    record.key = kFillKey;
    record.created_at = Date{newest - age(random)};
    record.fields[cid] = course_id;
    record.fields[id] = course_id.substr(0, 14);
    record.fields[name] = "Player " + std::to_string(i / kCoursesPerPlayer);
    record.fields[cname] = "Course " + std::to_string(i);
    record.fields[cdata] = std::move(data);
    record.fields[star] = stars;
    record.fields[play] = plays;
    record.fields[clear] = plays / 3;
    record.fields[upload] = record.created_at;
    ++i;
    return true;
  });
}

}  // namespace mox::store
