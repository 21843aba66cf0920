#pragma once
// What the fuzz targets' files share.
#include <filesystem>
#include <string>

#include "server/store/record_class.h"

namespace mox::fuzz {

// A folder of its own for each world of each process, removed with the world.
std::filesystem::path WorkFolder(const std::string& name);
// The game's record classes, as its online store reads them.
const store::ClassTable& Classes();

}  // namespace mox::fuzz
