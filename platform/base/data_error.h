#pragma once
// Errors in game data, each naming the file and the JSON pointer inside it.
#include <string>
#include <vector>

namespace mox {

struct DataError {
  std::string file;
  std::string path;
  std::string message;
  std::string Text() const { return file + ": " + (path.empty() ? "" : path + ": ") + message; }
};
using DataErrors = std::vector<DataError>;

}  // namespace mox
