#pragma once

#include <cstdint>
#include <string>

#include "server/store/record_store.h"

namespace mox::store {

// The key that owns every generated course.
inline constexpr std::string_view kFillKey = "moxquest-generated-courses-key";

// The course ID of generated course number i (0-based): three courses per made-up player, whose
// user ID is the player number in the AAAA-DDEE-BBCC layout, and slots 1 to 3. Load tests rebuild
// the same IDs to look courses up.
std::string generated_course_id(std::uint64_t i);

// Adds `count` plausible "OnlineCourse" records in one import: short-form course data, upload times
// spread over two years, and counters skewed as on a real server, so that many courses share a
// "star" or "play" value. The same count always gives the same courses (apart from objectIds).
void fill_courses(RecordStore& store, std::uint64_t count);

}  // namespace mox::store
