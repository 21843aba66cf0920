// Every pair of segments the endless generator can lay side by side, in every stage, joins with a gap
// and a rise that the character clears with a walking jump and a unit to spare.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "core/scene_names.h"

namespace {

using nlohmann::json;

// The character's walking jump: 5.4 units far and 3.86 high, less a unit of margin on both.
constexpr float kMaxGap = 4.4f;
constexpr float kMaxRise = 2.86f;

json Read(const std::string& relative) {
  std::ifstream in(std::string(MOX_SOURCE_DATA_DIR) + "/" + relative);
  EXPECT_TRUE(in) << relative;
  return json::parse(in);
}

const json* Behaviour(const json& entity, const std::string& type) {
  if (!entity.contains("behaviours")) return nullptr;
  for (const json& b : entity.at("behaviours"))
    if (b.at("type") == type) return &b.at("fields");
  return nullptr;
}

struct Segment {
  std::string name;
  float width = 0;
  float low = 0, high = 0, stepUp = 0;
  float lead = 0, trail = 0;  // open ground at the left and right ends
  float widestGap = 0;
};

// Ground a piece stands on: its tiles, and the whole travel of a moving floor it carries.
void Spans(const json& piece, std::vector<std::pair<float, float>>& spans) {
  const float x = piece["position"][0];
  for (const json& child : piece.value("children", json::array())) {
    if (child.contains("tiles"))
      spans.emplace_back(x, x + float(child["tiles"]["rows"][0].get<std::string>().size()));
    if (child.value("template", "") == "MovingFloor") {
      const float fx = x + child["position"][0].get<float>();
      const float travel = child["fields"]["FloorShuttle"].value("offsetX", 0.0f);
      spans.emplace_back(fx - 1.5f, fx + 1.5f + travel);
    }
  }
}

Segment Load(const std::string& name, float width) {
  const json t = Read("templates/" + name + ".json");
  const json* f = Behaviour(t, "EndlessGround");
  Segment s{name, width};
  if (!f) {
    ADD_FAILURE() << name << " has no EndlessGround";
    return s;
  }
  s.low = (*f)["生成下限"];
  s.high = (*f)["生成上限"];
  s.stepUp = (*f)["最大変位上"];
  EXPECT_GE((*f)["敵LEVEL"].size(), (*f)["敵"].size()) << name;
  std::vector<std::pair<float, float>> spans;
  for (const json& piece : (*f)["地面"])
    for (const json& child : t["children"])
      if (child["name"] == piece) Spans(child, spans);
  EXPECT_FALSE(spans.empty()) << name;
  std::sort(spans.begin(), spans.end());
  float end = spans.front().first;
  s.lead = end;
  for (const auto& [from, to] : spans) {
    s.widestGap = std::max(s.widestGap, from - end);
    end = std::max(end, to);
  }
  EXPECT_LE(end, width) << name << " reaches into the next segment";
  s.trail = width - end;
  return s;
}

TEST(EndlessSegments, EveryPairTheGeneratorCanChainIsWithinAWalkingJump) {
  for (const char* stage : scenes::kEndlessStages) {
    const json scene = Read(std::string("scenes/") + stage + ".json");
    const json* manager = nullptr;
    for (const json& e : scene["entities"])
      if (const json* f = Behaviour(e, "EndlessManagerScript")) manager = f;
    ASSERT_NE(manager, nullptr) << stage;
    const auto& names = (*manager)["EndlessGround"];
    const auto& widths = (*manager)["EndlessGroundWidth"];
    ASSERT_EQ(names.size(), widths.size()) << stage;
    EXPECT_GE(names.size(), 8u) << stage;
    EXPECT_LE(names.size(), 12u) << stage;
    std::vector<Segment> segments;
    for (size_t i = 0; i < names.size(); ++i) {
      segments.push_back(Load(names[i], widths[i]));
      EXPECT_GE(segments.back().width, 10) << names[i];
      EXPECT_LE(segments.back().width, 30) << names[i];
      EXPECT_LE(segments.back().widestGap, kMaxGap) << names[i];
      EXPECT_LE(segments.back().stepUp, kMaxRise) << names[i];
    }
    // The scene's own ground ends flat at height 0 where the first segment, always template 0, begins.
    EXPECT_LE(segments.front().lead, kMaxGap) << stage;
    EXPECT_LE(segments.front().low, 0) << stage;
    EXPECT_GE(segments.front().high, 0) << stage;
    for (const Segment& a : segments)
      for (const Segment& b : segments) {
        EXPECT_LE(a.trail + b.lead, kMaxGap) << a.name << " then " << b.name;
        EXPECT_LE(std::max(b.stepUp, b.low - a.low), kMaxRise) << a.name << " then " << b.name;
      }
  }
}

}  // namespace
