#include "platform/render/screen_settings.h"

#include <algorithm>

#include "platform/base/json_values.h"

namespace mox {

ScreenSettings ScreenSettings::Parse(const nlohmann::json& project, const Palette& palette,
                                     DataErrors& errors) {
  ScreenSettings s;
  const std::string file = "project.json";
  if (auto it = project.find("display"); it != project.end()) {
    const JsonPlace at{file, "/display"};
    const auto& d = *it;
    if (CheckObject(d,
                    {"width", "height", "fullScreen", "vSync", "targetFrameRate", "title", "clearColour",
                     "pixelsPerUnit"},
                    at, errors, "{\"width\": N, \"height\": N, ...}")) {
      for (const char* k : {"width", "height"})
        if (CheckInteger(d, k, at, errors) && d.contains(k) &&
            (d[k].get<int>() < 1 || d[k].get<int>() > 16384))
          errors.push_back({file, at.path + "/" + k, "expected 1 to 16384 pixels"});
      CheckBool(d, "fullScreen", at, errors);
      CheckBool(d, "vSync", at, errors);
      CheckInteger(d, "targetFrameRate", at, errors);
      CheckString(d, "title", at, errors);
      CheckColour(d, "clearColour", palette, at, errors);
      auto num = [&](const char* k, int fallback) {
        return d.contains(k) && d[k].is_number_integer() ? std::clamp(d[k].get<int>(), 1, 16384) : fallback;
      };
      s.device.width = num("width", s.device.width);
      s.device.height = num("height", s.device.height);
      if (d.contains("fullScreen") && d["fullScreen"].is_boolean()) s.device.fullScreen = d["fullScreen"];
      if (d.contains("vSync") && d["vSync"].is_boolean()) s.device.vSync = d["vSync"];
      if (d.contains("targetFrameRate") && d["targetFrameRate"].is_number_integer())
        s.targetFrameRate = d["targetFrameRate"];
      if (d.contains("title") && d["title"].is_string()) s.device.title = d["title"];
      s.clearColour = ColourOr(d, "clearColour", palette, s.clearColour);
      if (CheckNumber(d, "pixelsPerUnit", at, errors) && d.contains("pixelsPerUnit")) {
        const float ppu = d["pixelsPerUnit"].get<float>();
        if (ppu >= 0 && ppu <= 256)
          s.worldPixelsPerUnit = ppu;
        else
          errors.push_back({file, at.path + "/pixelsPerUnit", "expected 0 (off) to 256 pixels per unit"});
      }
    }
  }
  if (auto it = project.find("sortingLayers"); it != project.end()) {
    bool ok = it->is_array() && !it->empty();
    std::vector<std::string> layers;
    for (size_t i = 0; ok && i < it->size(); ++i) {
      ok = (*it)[i].is_string() && !(*it)[i].get<std::string>().empty();
      if (ok && std::find(layers.begin(), layers.end(), (*it)[i].get<std::string>()) != layers.end())
        ok = false;
      if (ok) layers.push_back((*it)[i]);
    }
    if (!ok)
      errors.push_back({file, "/sortingLayers", "expected an array of distinct layer names, back to front"});
    else if (std::find(layers.begin(), layers.end(), "Default") == layers.end())
      errors.push_back({file, "/sortingLayers", "the layer \"Default\" is missing"});
    else
      s.sortingLayers = layers;
  }
  if (auto it = project.find("ui"); it != project.end()) {
    const JsonPlace at{file, "/ui"};
    if (CheckObject(*it, {"referenceResolution", "font"}, at, errors,
                    "{\"referenceResolution\": [w, h], \"font\": F}")) {
      if (CheckVec2(*it, "referenceResolution", at, errors)) {
        const Vec2 r = Vec2Or(*it, "referenceResolution", s.referenceResolution);
        if (r.x >= 1 && r.y >= 1)
          s.referenceResolution = r;
        else
          errors.push_back({file, at.path + "/referenceResolution", "expected a positive size"});
      }
      if (CheckString(*it, "font", at, errors) && it->contains("font")) s.fontFamily = (*it)["font"];
    }
  }
  return s;
}

}  // namespace mox
