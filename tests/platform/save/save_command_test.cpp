#include "platform/save/save_command.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <bit>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "harness/save_entries.h"
#include "platform/base/log.h"
#include "platform/save/save_store.h"

namespace mox {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Entries = testing::SaveEntries;
using testing::ExpectSameEntries;
using testing::SameBits;

class SaveCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "moxquest-save-command-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    log_.SetStderr(false);
    log_.StartCapture();
    store_ = std::make_unique<SaveStore>(root_ / "data", log_);
  }

  void TearDown() override {
    store_.reset();
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  int Run(const std::vector<std::string>& args) { return Run(args, *store_); }
  int Run(const std::vector<std::string>& args, SaveStore& store) {
    out_.str("");
    return RunSaveCommand(args, store, out_, log_);
  }

  fs::path WriteFile(const std::string& name, const std::string& text) {
    const fs::path file = root_ / name;
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }

  fs::path root_;
  Log log_;
  std::unique_ptr<SaveStore> store_;
  std::ostringstream out_;
};

TEST_F(SaveCommandTest, SetStoresTheTypedValueThatGetPrints) {
  struct Case {
    std::string value;
    std::string flag;
    SaveStore::Value stored;
    std::string printed;
  };
  const Case cases[] = {
      {"-2147483648", "--int", std::numeric_limits<int32_t>::min(), "-2147483648"},
      {"2147483647", "--int", std::numeric_limits<int32_t>::max(), "2147483647"},
      {"0.1", "--float", 0.1f, "0.1"},
      {"-1.5e-3", "--float", -0.0015f, "-0.0015"},
      {"1e38", "--float", 1e38f, "1e+38"},
      {"！取得できませんでした！", "--string", std::string("！取得できませんでした！"),
       "！取得できませんでした！"},
      {"", "--string", std::string(), ""},
      {"--int", "--string", std::string("--int"), "--int"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flag + " " + c.value);
    ASSERT_EQ(Run({"set", "KEY", c.value, c.flag}), 0);
    EXPECT_TRUE(out_.str().empty());
    const auto all = store_->All();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_TRUE(SameBits(all[0].second, c.stored));
    ASSERT_EQ(Run({"get", "KEY"}), 0);
    EXPECT_EQ(out_.str(), c.printed + "\n");
  }
}

TEST_F(SaveCommandTest, RejectedArgumentsChangeNothing) {
  store_->SetInt("LEVEL", 1);
  store_->SetFloat("Gyro", 1.0f);
  store_->SetString("NAME", "Mox");
  const Entries before = store_->All();
  const std::vector<std::vector<std::string>> cases = {
      {"set", "LEVEL", "2147483648", "--int"},
      {"set", "LEVEL", "-2147483649", "--int"},
      {"set", "LEVEL", "1.5", "--int"},
      {"set", "LEVEL", "12abc", "--int"},
      {"set", "LEVEL", " 1", "--int"},
      {"set", "LEVEL", "", "--int"},
      {"set", "Gyro", "nan", "--float"},
      {"set", "Gyro", "inf", "--float"},
      {"set", "Gyro", "1e39", "--float"},
      {"set", "Gyro", "0.5x", "--float"},
      {"set", "Gyro", "", "--float"},
      {"set", "LEVEL", "1", "--bool"},
      {"set", "LEVEL", "2"},
      {"set", "NAME", "Kiri", "--string", "--int"},
      {"get"},
      {"get", "LEVEL", "NAME"},
      {"dump", "all"},
      {"import"},
      {"erase"},
      {},
  };
  for (const auto& args : cases) {
    std::string joined;
    for (const auto& a : args) joined += "[" + a + "]";
    SCOPED_TRACE(joined);
    log_.StartCapture();
    EXPECT_EQ(Run(args), 2);
    EXPECT_TRUE(out_.str().empty());
    EXPECT_FALSE(log_.Captured().empty());
    ExpectSameEntries(store_->All(), before);
  }
}

TEST_F(SaveCommandTest, GetOfAKeyNeverWrittenFails) {
  store_->SetInt("LEVEL", 1);
  EXPECT_EQ(Run({"get", "level"}), 1);
  EXPECT_TRUE(out_.str().empty());
  EXPECT_TRUE(log_.Contains("\"level\""));
}

TEST_F(SaveCommandTest, DumpIsTypedJsonSortedByKey) {
  ASSERT_EQ(Run({"dump"}), 0);
  EXPECT_EQ(json::parse(out_.str()), json::object());

  store_->SetString("c", "say \"hi\"\n");
  store_->SetInt("b", 7);
  store_->SetFloat("a", 0.1f);
  ASSERT_EQ(Run({"dump"}), 0);
  const std::string text = out_.str();
  EXPECT_EQ(json::parse(text), json::parse(R"({
    "a": {"type": "float", "value": 0.1},
    "b": {"type": "int", "value": 7},
    "c": {"type": "string", "value": "say \"hi\"\n"}
  })"));
  EXPECT_LT(text.find("\"a\""), text.find("\"b\""));
  EXPECT_LT(text.find("\"b\""), text.find("\"c\""));
  // Players read and edit backups: a float keeps its short form rather than its double expansion.
  EXPECT_NE(text.find("0.1\n"), std::string::npos) << text;
}

TEST_F(SaveCommandTest, DumpThenImportCopiesEveryValueExactly) {
  const Entries values = {
      {"", std::string("empty key")},
      {"Endless1", 1234.5678f},
      {"Gyro", 0.1f},
      {"LEVEL", std::numeric_limits<int32_t>::min()},
      {"LEVELACT", std::string("LEVEL5-Act3 ！取得できませんでした！")},
      {"MakeData", std::numeric_limits<int32_t>::max()},
      {"denormal", std::numeric_limits<float>::denorm_min()},
      {"huge", -std::numeric_limits<float>::max()},
      {"inf", std::numeric_limits<float>::infinity()},
      {"nan", std::numeric_limits<float>::quiet_NaN()},
      {"negzero", -0.0f},
      {"nul", std::string("a\0b\n\"", 5)},
      {"whole", 3.0f},
  };
  for (const auto& [key, value] : values) {
    if (const auto* i = std::get_if<int32_t>(&value)) store_->SetInt(key, *i);
    if (const auto* f = std::get_if<float>(&value)) store_->SetFloat(key, *f);
    if (const auto* s = std::get_if<std::string>(&value)) store_->SetString(key, *s);
  }
  ASSERT_EQ(Run({"dump"}), 0);
  const fs::path backup = WriteFile("backup.json", out_.str());

  const fs::path other = root_ / "other";
  {
    SaveStore target(other, log_);
    target.SetInt("Gyro", 9);  // the backup's type wins
    target.SetInt("KeptKey", 4);
    ASSERT_EQ(Run({"import", backup.string()}, target), 0);
    EXPECT_EQ(out_.str(), "imported 13 keys\n");
  }
  SaveStore reopened(other, log_);
  Entries expected = values;
  expected.emplace_back("KeptKey", int32_t{4});
  std::sort(expected.begin(), expected.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  ExpectSameEntries(reopened.All(), expected);
}

TEST_F(SaveCommandTest, ImportWithAnyBadEntryImportsNothing) {
  store_->SetInt("B", 1);
  const Entries before = store_->All();
  // "A" is valid and sorts first, so a half-done import would show it.
  const std::string valid = R"("A": {"type": "int", "value": 5}, )";
  struct Case {
    std::string document;
    std::string named;
  };
  const Case cases[] = {
      {"{" + valid + R"("B": {"type": "int", "value": 2147483648}})", "\"B\""},
      {"{" + valid + R"("B": {"type": "int", "value": -2147483649}})", "\"B\""},
      {"{" + valid + R"("B": {"type": "int", "value": 1.5}})", "\"B\""},
      {"{" + valid + R"("B": {"type": "int", "value": "1"}})", "\"B\""},
      {"{" + valid + R"("B": {"type": "float", "value": 1e39}})", "\"B\""},
      {"{" + valid + R"("B": {"type": "float", "value": "fast"}})", "\"B\""},
      {"{" + valid + R"("B": {"type": "string", "value": 5}})", "\"B\""},
      {"{" + valid + R"("B": {"type": "bool", "value": true}})", "\"B\""},
      {"{" + valid + R"("B": {"value": 1}})", "\"B\""},
      {"{" + valid + R"("B": {"type": "int"}})", "\"B\""},
      {"{" + valid + R"("B": {"type": "int", "value": 1, "note": "x"}})", "\"B\""},
      {"{" + valid + R"("B": 5})", "\"B\""},
      {"{" + valid, "not valid JSON"},
      {R"([{"type": "int", "value": 5}])", "JSON object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document);
    log_.StartCapture();
    const fs::path file = WriteFile("bad.json", c.document);
    EXPECT_EQ(Run({"import", file.string()}), 2);
    EXPECT_TRUE(log_.Contains(c.named));
    ExpectSameEntries(store_->All(), before);
  }
}

TEST_F(SaveCommandTest, ImportOfAMissingFileFails) {
  EXPECT_EQ(Run({"import", (root_ / "no-such-backup.json").string()}), 1);
  EXPECT_TRUE(log_.Contains("no-such-backup.json"));
  EXPECT_TRUE(store_->All().empty());
}

// Backups are JSON, which holds only UTF-8: a byte that is not would come back as U+FFFD.
TEST_F(SaveCommandTest, BytesThatAreNotUtf8AreRefusedOrTheDumpSaysItIsNotExact) {
  EXPECT_EQ(Run({"set", "Name\xff", "Kiri", "--string"}), 2);
  EXPECT_EQ(Run({"set", "NAME", "Ki\xc3ri", "--string"}), 2);
  EXPECT_TRUE(log_.Contains("valid UTF-8"));
  EXPECT_TRUE(store_->All().empty());

  const fs::path file =
      WriteFile("bytes.json", "{\"NAME\": {\"type\": \"string\", \"value\": \"Ki\xffri\"}}");
  EXPECT_EQ(Run({"import", file.string()}), 2);
  EXPECT_TRUE(store_->All().empty()) << "nothing imported";

  // A value written by the game itself, not through the commands.
  store_->SetString("NAME", "Ki\xffri");
  store_->SetInt("LEVEL", 2);
  log_.StartCapture();
  EXPECT_NE(Run({"dump"}), 0) << "a backup that is not exact reported as good";
  EXPECT_TRUE(log_.Contains("not valid UTF-8"));
  const json dumped = json::parse(out_.str());
  EXPECT_EQ(dumped["LEVEL"]["value"], 2) << "the rest is still backed up";
  EXPECT_EQ(dumped["NAME"]["value"], "Ki\xef\xbf\xbdri");
}

}  // namespace
}  // namespace mox
