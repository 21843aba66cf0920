#include "platform/engine/scene_data.h"

#include <gtest/gtest.h>

#include "harness/test_game.h"

namespace mox {
namespace {

using testing::TempDir;
using testing::TestGame;

class Speedy : public Behaviour {
 public:
  float speed = 0;
  EntityRef target;
  TemplateRef shot;
  std::vector<int32_t> steps;
  SoundRef bark;
  std::vector<KeyedSound> table;
};

void Register(BehaviourRegistry& r) {
  r.Add<Speedy>("Speedy")
      .Field("speed", &Speedy::speed)
      .Field("target", &Speedy::target)
      .Field("shot", &Speedy::shot)
      .Field("steps", &Speedy::steps)
      .Field("bark", &Speedy::bark)
      .Field("table", &Speedy::table);
}

struct BadCase {
  const char* what;
  const char* scene;
  const char* path;     // JSON pointer the message must name
  const char* message;  // fragment of the message
};

class BadSceneData : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadSceneData, IsRefusedWithAMessageNamingFileAndPath) {
  const BadCase& c = GetParam();
  TempDir data;
  data.Write("project.json", R"({"tags": ["Player"], "layers": {"Default": 0, "Ground": 11}})");
  data.Write("scenes/Good.json", R"({"entities": [{"name": "Stay"}]})");
  data.Write("scenes/Bad.json", c.scene);
  data.Write("templates/Shot.json", R"({"name": "Shot"})");
  data.Write("sounds/beep.sfx.json", R"({"wave": "sine", "pitch": 440, "sustainTime": 0.1})");
  data.Write("sounds/broken.sfx.json", R"({"wave": "sine", "pitch": 440})");
  TestGame game({data.path(), Register, false});
  ASSERT_TRUE(game.LoadScene("Good"));

  DataErrors errors;
  EXPECT_FALSE(game.engine().Library().PlanScene("Bad", errors));
  ASSERT_FALSE(errors.empty()) << c.what;
  const std::string text = errors.front().Text();
  EXPECT_NE(text.find("Bad.json"), std::string::npos) << text;
  EXPECT_NE(text.find(c.path), std::string::npos) << text;
  EXPECT_NE(text.find(c.message), std::string::npos) << text;

  EXPECT_FALSE(game.LoadScene("Bad"));
  EXPECT_NE(game.engine().Find("Stay"), nullptr) << "a broken scene leaves the current one in place";
  EXPECT_TRUE(game.log().Contains(c.message));
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, BadSceneData,
    ::testing::Values(
        BadCase{"malformed JSON", R"({"entities": [ {"name": )", "", "malformed JSON"},
        BadCase{"unknown behaviour", R"({"entities": [{"name": "E", "behaviours": [{"type": "Nope"}]}]})",
                "/entities/0/behaviours/0/type", "unknown behaviour \"Nope\""},
        BadCase{"unknown field",
                R"({"entities": [{"name": "E", "behaviours": [{"type": "Speedy", "fields": {"sped": 1}}]}]})",
                "/entities/0/behaviours/0/fields/sped", "unknown field \"sped\""},
        BadCase{
            "wrong type",
            R"({"entities": [{"name": "E", "behaviours": [{"type": "Speedy", "fields": {"speed": "fast"}}]}]})",
            "/entities/0/behaviours/0/fields/speed", "expected float"},
        BadCase{
            "wrong element type",
            R"({"entities": [{"name": "E", "behaviours": [{"type": "Speedy", "fields": {"steps": [1, 2.5]}}]}]})",
            "/entities/0/behaviours/0/fields/steps", "expected array of int"},
        BadCase{
            "unknown template reference",
            R"({"entities": [{"name": "E", "behaviours": [{"type": "Speedy", "fields": {"shot": "Nope"}}]}]})",
            "/entities/0/behaviours/0/fields/shot", "unknown template \"Nope\""},
        BadCase{
            "unknown sound",
            R"({"entities": [{"name": "E", "behaviours": [{"type": "Speedy", "fields": {"bark": "woof"}}]}]})",
            "/entities/0/behaviours/0/fields/bark", "unknown sound \"woof\""},
        BadCase{
            "broken sound",
            R"({"entities": [{"name": "E", "behaviours": [{"type": "Speedy", "fields": {"bark": "broken"}}]}]})",
            "/entities/0/behaviours/0/fields/bark", "sound \"broken\": sounds/broken.sfx.json"},
        BadCase{"sound table row without a key",
                R"({"entities": [{"name": "E", "behaviours": [{"type": "Speedy", "fields": {"table": [
                  {"key": "A", "clip": "beep"}, {"clip": "beep"}]}}]}]})",
                "/entities/0/behaviours/0/fields/table", "expected array of {\"key\": string"},
        BadCase{"sound table row with a stray key",
                R"({"entities": [{"name": "E", "behaviours": [{"type": "Speedy", "fields": {"table": [
                  {"key": "A", "clip": "beep", "volume": 1}]}}]}]})",
                "/entities/0/behaviours/0/fields/table/0/volume", "unknown key \"volume\""},
        BadCase{"sound table row naming no sound",
                R"({"entities": [{"name": "E", "behaviours": [{"type": "Speedy", "fields": {"table": [
                  {"key": "A", "clip": "woof"}]}}]}]})",
                "/entities/0/behaviours/0/fields/table/0/clip", "unknown sound \"woof\""},
        BadCase{"unknown template instance", R"({"entities": [{"template": "Missing"}]})",
                "/entities/0/template", "Missing"},
        BadCase{
            "unknown entity reference",
            R"({"entities": [{"name": "E", "behaviours": [{"type": "Speedy", "fields": {"target": "Ghost"}}]}]})",
            "/entities/0/behaviours/0/fields/target", "unknown entity \"Ghost\""},
        BadCase{"unknown tag", R"({"entities": [{"name": "E", "tag": "Nobody"}]})", "/entities/0/tag",
                "unknown tag \"Nobody\""},
        BadCase{"unknown layer", R"({"entities": [{"name": "E", "layer": "Lava"}]})", "/entities/0/layer",
                "unknown layer"},
        BadCase{"unknown entity key", R"({"entities": [{"name": "E", "colour": 1}]})", "/entities/0/colour",
                "unknown entity key"},
        BadCase{"nested child error",
                R"({"entities": [{"name": "E", "children": [{"name": "K", "position": 3}]}]})",
                "/entities/0/children/0/position", "expected [x, y]"}));

TEST(SoundFields, TablesAndSoundsReachTheBehaviour) {
  TempDir data;
  data.Write("project.json", R"({"layers": {"Default": 0}})");
  data.Write("sounds/beep.sfx.json", R"({"wave": "sine", "pitch": 440, "sustainTime": 0.1})");
  data.Write("sounds/tune.music.json", R"({"tempo": 120, "voices": [{"wave": "square", "notes": "C4 E4"}]})");
  TestGame game({data.path(), Register, false});
  ASSERT_TRUE(game.LoadSceneJson(R"({"entities": [{"name": "E", "behaviours": [{"type": "Speedy", "fields": {
    "bark": "beep", "table": [{"key": "Title", "clip": "tune"}, {"key": "Quiet", "clip": ""}, {"key": "Also"}]}}]}]})"))
      << ::testing::PrintToString(game.log().Captured());
  auto* speedy = game.Find("E").Get<Speedy>();
  EXPECT_EQ(speedy->bark.name, "beep");
  ASSERT_EQ(speedy->table.size(), 3u);
  EXPECT_EQ(speedy->table[0].key, "Title");
  EXPECT_EQ(speedy->table[0].clip.name, "tune");
  EXPECT_TRUE(speedy->table[1].clip.Empty());
  EXPECT_TRUE(speedy->table[2].clip.Empty()) << "a row without a clip plays nothing";
}

TEST(CheckData, ReportsEveryErrorOfEverySceneAndTemplateAtOnce) {
  TempDir data;
  data.Write("project.json", R"({"layers": {"Default": 0}})");
  data.Write("scenes/One.json", R"({"entities": [{"name": "E", "behaviours": [{"type": "Nope"}]}]})");
  data.Write("scenes/Two.json", R"({"entities": [{"name": "E", "layer": "Lava"}]})");
  data.Write("templates/T.json",
             R"({"name": "T", "behaviours": [{"type": "Speedy", "fields": {"speed": true}}]})");
  TestGame game({data.path(), Register, false});
  DataErrors errors = game.engine().Library().CheckAll();
  ASSERT_EQ(errors.size(), 3u);
  std::string all;
  for (auto& e : errors) all += e.Text() + "\n";
  EXPECT_NE(all.find("One.json"), std::string::npos) << all;
  EXPECT_NE(all.find("Two.json"), std::string::npos) << all;
  EXPECT_NE(all.find("T.json"), std::string::npos) << all;
}

TEST(CheckData, TheGamesOwnDataIsClean) {
  TestGame game;
  DataErrors errors = game.engine().Library().CheckAll();
  for (auto& e : errors) ADD_FAILURE() << e.Text();
  EXPECT_TRUE(game.engine().ProjectErrors().empty());
}

TEST(SceneNames, NamesThatReachOutsideTheScenesFolderAreRefused) {
  TestGame game;
  for (const char* name : {"../project", "/etc/passwd", "..", ""})
    EXPECT_FALSE(game.engine().Library().SceneExists(name)) << name;
}

}  // namespace
}  // namespace mox
