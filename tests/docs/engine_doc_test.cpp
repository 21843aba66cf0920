// The C++ examples of docs/engine.md and of the engine's headers are the ones a test compiles and runs,
// so that they cannot drift from what builds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kRoot = std::filesystem::path(MOX_SOURCE_DATA_DIR).parent_path();

std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::ifstream in(kRoot / file);
  EXPECT_TRUE(in) << file;
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A line without its indentation and without a leading "//" (header comments), or empty.
std::string Bare(std::string line) {
  auto trim = [](std::string& s) {
    const size_t a = s.find_first_not_of(" \t");
    s = a == std::string::npos ? "" : s.substr(a, s.find_last_not_of(" \t") - a + 1);
  };
  trim(line);
  if (line.rfind("//", 0) == 0) {
    line = line.substr(2);
    trim(line);
  }
  return line;
}

// The bare, non-empty lines of every ``` BLOCK ``` in a page, one list per block.
std::vector<std::vector<std::string>> CodeBlocks(const std::vector<std::string>& page,
                                                 const std::string& fence) {
  std::vector<std::vector<std::string>> blocks;
  bool in = false;
  for (const std::string& line : page) {
    if (line.rfind("```", 0) == 0) {
      in = !in && line == fence;
      if (in) blocks.emplace_back();
      continue;
    }
    if (in && !Bare(line).empty()) blocks.back().push_back(Bare(line));
  }
  return blocks;
}

// True when BLOCK occurs, line after line, among the bare lines of SOURCE.
bool Contains(const std::vector<std::string>& source, const std::vector<std::string>& block) {
  std::vector<std::string> bare;
  for (const std::string& line : source)
    if (!Bare(line).empty()) bare.push_back(Bare(line));
  for (size_t i = 0; i + block.size() <= bare.size(); ++i)
    if (std::equal(block.begin(), block.end(), bare.begin() + long(i))) return true;
  return false;
}

const char* const kExamples = "tests/platform/engine/coroutine_test.cpp";

TEST(EngineDoc, EveryCppExampleOfThePageIsCompiledByTheTests) {
  const auto blocks = CodeBlocks(Lines("docs/engine.md"), "```cpp");
  ASSERT_FALSE(blocks.empty());
  const auto source = Lines(kExamples);
  for (const auto& block : blocks)
    EXPECT_TRUE(Contains(source, block)) << "not in " << kExamples << ":\n" << block.front();
}

TEST(EngineDoc, TheSequenceExampleOfTheHeaderIsCompiledByTheTests) {
  const auto header = Lines("platform/engine/coroutine.h");
  std::vector<std::string> example;
  bool in = false;
  for (const std::string& line : header) {
    if (line.rfind("//   ", 0) == 0) {
      in = true;
      example.push_back(Bare(line));
    } else if (in) {
      break;
    }
  }
  ASSERT_GT(example.size(), 5u);
  EXPECT_TRUE(Contains(Lines(kExamples), example)) << example.front();
}

}  // namespace
