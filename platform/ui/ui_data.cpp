#include "platform/ui/ui_data.h"

#include "platform/base/json_values.h"
#include "platform/engine/entity.h"
#include "platform/render/sprite_library.h"
#include "platform/render/ui_image.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_input_field.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_slider.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/ui_text.h"
#include "platform/ui/ui_toggle.h"

namespace mox {

namespace {

using Validate = std::function<void(const nlohmann::json&, const JsonPlace&, DataErrors&)>;

ComponentLoader Loader(const char* key, Validate validate,
                       std::function<void(Entity&, const nlohmann::json&)> attach) {
  return {key,
          [validate](const nlohmann::json& j, const std::string& file, const std::string& path,
                     DataErrors& errors) {
            validate(j, JsonPlace{file, path}, errors);
          },
          std::move(attach)};
}

UiRect& RectOf(UiSystem& ui, Entity& e) {
  if (UiRect* r = e.Component<UiRect>()) return *r;
  return e.AddComponent<UiRect>(ui, e);
}

void CheckCalls(const nlohmann::json& j, std::initializer_list<const char*> keys,
                const BehaviourRegistry& registry, const JsonPlace& at, DataErrors& errors) {
  for (const char* k : keys)
    if (j.contains(k)) ParseUiCalls(j[k], registry, at.At(k), errors, nullptr);
}

UiCalls CallsOf(const nlohmann::json& j, const char* key, const BehaviourRegistry& registry) {
  UiCalls calls;
  DataErrors ignored;
  const std::string file;
  if (j.contains(key)) ParseUiCalls(j[key], registry, JsonPlace{file, ""}, ignored, &calls);
  return calls;
}

void CheckSelectable(const nlohmann::json& j, const JsonPlace& at, DataErrors& errors) {
  CheckBool(j, "interactable", at, errors);
  CheckBool(j, "navigable", at, errors);
}

void ReadSelectable(UiSelectable& s, const nlohmann::json& j) {
  s.interactable = j.value("interactable", true);
  s.navigable = j.value("navigable", true);
}

TextAlign AlignOf(const std::string& a) {
  return a == "right"                     ? TextAlign::Right
         : a == "centre" || a == "center" ? TextAlign::Centre
                                          : TextAlign::Left;
}

VerticalAlign VAlignOf(const std::string& a) {
  return a == "top" ? VerticalAlign::Top : a == "bottom" ? VerticalAlign::Bottom : VerticalAlign::Middle;
}

void CheckChoice(const nlohmann::json& j, const char* key, std::initializer_list<const char*> choices,
                 const JsonPlace& at, DataErrors& errors) {
  if (!j.contains(key)) return;
  bool ok = j[key].is_string();
  bool known = false;
  for (const char* c : choices) known = known || (ok && j[key].get<std::string>() == c);
  if (!known) {
    std::string list;
    for (const char* c : choices) list += std::string(list.empty() ? "" : ", ") + "\"" + c + "\"";
    errors.push_back({at.file, at.path + "/" + key, "expected one of " + list});
  }
}

}  // namespace

std::vector<ComponentLoader> UiLoaders(UiSystem& ui, const SpriteLibrary& sprites,
                                       const BehaviourRegistry& registry) {
  const Palette& palette = sprites.GetPalette();
  std::vector<ComponentLoader> loaders;

  loaders.push_back(Loader(
      "rect",
      [](const nlohmann::json& j, const JsonPlace& at, DataErrors& errors) {
        if (!CheckObject(
                j, {"anchor", "anchorMin", "anchorMax", "pivot", "position", "size", "order", "fit"}, at,
                errors,
                "{\"anchor\": [x, y], \"pivot\": [x, y], \"position\": [x, y], \"size\": [w, h], ...}"))
          return;
        for (const char* k : {"anchor", "anchorMin", "anchorMax", "pivot", "position", "size"})
          CheckVec2(j, k, at, errors);
        CheckInteger(j, "order", at, errors);
        if (CheckString(j, "fit", at, errors) && j.contains("fit") && j["fit"] != "none" &&
            j["fit"] != "envelope")
          errors.push_back({at.file, at.path + "/fit", "expected \"none\" or \"envelope\""});
        if (j.contains("anchor") && (j.contains("anchorMin") || j.contains("anchorMax")))
          errors.push_back(
              {at.file, at.path + "/anchor", "give either \"anchor\" or \"anchorMin\" and \"anchorMax\""});
      },
      [&ui](Entity& e, const nlohmann::json& j) {
        UiRect& r = RectOf(ui, e);
        const Vec2 anchor = Vec2Or(j, "anchor", r.anchorMin);
        r.anchorMin = Vec2Or(j, "anchorMin", anchor);
        r.anchorMax = Vec2Or(j, "anchorMax", j.contains("anchor") ? anchor : r.anchorMax);
        r.pivot = Vec2Or(j, "pivot", r.pivot);
        r.position = Vec2Or(j, "position", r.position);
        r.SetSize(Vec2Or(j, "size", r.Size()));
        r.order = j.value("order", 0);
        r.fit = j.value("fit", "none") == "envelope" ? RectFit::Envelope : RectFit::None;
      }));

  loaders.push_back(Loader(
      "image",
      [&sprites, &palette](const nlohmann::json& j, const JsonPlace& at, DataErrors& errors) {
        if (!CheckObject(j, {"sprite", "colour", "raycastTarget"}, at, errors,
                         "{\"sprite\": NAME, \"colour\": C, \"raycastTarget\": B}"))
          return;
        if (CheckString(j, "sprite", at, errors) && j.contains("sprite") && !sprites.Find(j["sprite"]))
          errors.push_back(
              {at.file, at.path + "/sprite", "no sprite \"" + j["sprite"].get<std::string>() + "\""});
        CheckColour(j, "colour", palette, at, errors);
        CheckBool(j, "raycastTarget", at, errors);
      },
      [&ui, &sprites, &palette](Entity& e, const nlohmann::json& j) {
        RectOf(ui, e);
        auto& image = e.AddComponent<UiImage>();
        if (j.contains("sprite")) image.sprite = sprites.Find(j["sprite"]).value_or(Sprite{});
        image.colour = ColourOr(j, "colour", palette, image.colour);
        image.raycastTarget = j.value("raycastTarget", true);
      }));

  loaders.push_back(Loader(
      "text",
      [&palette](const nlohmann::json& j, const JsonPlace& at, DataErrors& errors) {
        if (!CheckObject(j, {"text", "size", "colour", "align", "valign", "wrap", "raycastTarget"}, at,
                         errors, "{\"text\": T, \"size\": N, \"colour\": C, \"align\": A, ...}"))
          return;
        CheckString(j, "text", at, errors);
        if (CheckNumber(j, "size", at, errors) && j.contains("size") && !(j["size"].get<float>() > 0))
          errors.push_back({at.file, at.path + "/size", "expected a positive size"});
        CheckColour(j, "colour", palette, at, errors);
        CheckChoice(j, "align", {"left", "centre", "center", "right"}, at, errors);
        CheckChoice(j, "valign", {"top", "middle", "bottom"}, at, errors);
        CheckBool(j, "wrap", at, errors);
        CheckBool(j, "raycastTarget", at, errors);
      },
      [&ui, &palette](Entity& e, const nlohmann::json& j) {
        RectOf(ui, e);
        auto& t = e.AddComponent<UiText>();
        t.text = j.value("text", "");
        t.size = j.value("size", t.size);
        t.colour = ColourOr(j, "colour", palette, t.colour);
        t.align = AlignOf(j.value("align", "left"));
        t.valign = VAlignOf(j.value("valign", "middle"));
        t.wrap = j.value("wrap", true);
        t.raycastTarget = j.value("raycastTarget", false);
      }));

  loaders.push_back(Loader(
      "button",
      [&registry](const nlohmann::json& j, const JsonPlace& at, DataErrors& errors) {
        if (!CheckObject(j, {"interactable", "navigable", "onClick", "onPress", "onRelease", "onExit"}, at,
                         errors, "{\"onClick\": [CALL, ...], ...}"))
          return;
        CheckSelectable(j, at, errors);
        CheckCalls(j, {"onClick", "onPress", "onRelease", "onExit"}, registry, at, errors);
      },
      [&ui, &registry](Entity& e, const nlohmann::json& j) {
        RectOf(ui, e);
        auto& b = e.AddComponent<UiButton>(e);
        ReadSelectable(b, j);
        b.onClick = CallsOf(j, "onClick", registry);
        b.onPress = CallsOf(j, "onPress", registry);
        b.onRelease = CallsOf(j, "onRelease", registry);
        b.onExit = CallsOf(j, "onExit", registry);
      }));

  loaders.push_back(Loader(
      "toggle",
      [&registry, &palette](const nlohmann::json& j, const JsonPlace& at, DataErrors& errors) {
        if (!CheckObject(j, {"isOn", "interactable", "navigable", "graphic", "checkColour", "onChange"}, at,
                         errors, "{\"isOn\": B, \"onChange\": [CALL, ...], ...}"))
          return;
        CheckSelectable(j, at, errors);
        CheckBool(j, "isOn", at, errors);
        CheckString(j, "graphic", at, errors);
        CheckColour(j, "checkColour", palette, at, errors);
        CheckCalls(j, {"onChange"}, registry, at, errors);
      },
      [&ui, &registry, &palette](Entity& e, const nlohmann::json& j) {
        RectOf(ui, e);
        auto& t = e.AddComponent<UiToggle>(e);
        ReadSelectable(t, j);
        t.SetIsOnWithoutNotify(j.value("isOn", false));
        t.graphic = j.value("graphic", "");
        t.checkColour = ColourOr(j, "checkColour", palette, t.checkColour);
        t.onChange = CallsOf(j, "onChange", registry);
      }));

  loaders.push_back(Loader(
      "slider",
      [&registry, &palette](const nlohmann::json& j, const JsonPlace& at, DataErrors& errors) {
        if (!CheckObject(j,
                         {"min", "max", "value", "wholeNumbers", "vertical", "interactable", "navigable",
                          "fillColour", "handleColour", "onChange", "onRelease"},
                         at, errors,
                         "{\"min\": N, \"max\": N, \"value\": N, \"onChange\": [CALL, ...], ...}"))
          return;
        CheckSelectable(j, at, errors);
        bool numbers = true;
        for (const char* k : {"min", "max", "value"}) numbers = CheckNumber(j, k, at, errors) && numbers;
        if (numbers && j.value("min", 0.0f) == j.value("max", 1.0f))
          errors.push_back({at.file, at.path + "/max", "the range must not be empty"});
        CheckBool(j, "wholeNumbers", at, errors);
        CheckBool(j, "vertical", at, errors);
        CheckColour(j, "fillColour", palette, at, errors);
        CheckColour(j, "handleColour", palette, at, errors);
        CheckCalls(j, {"onChange", "onRelease"}, registry, at, errors);
      },
      [&ui, &registry, &palette](Entity& e, const nlohmann::json& j) {
        RectOf(ui, e);
        auto& s = e.AddComponent<UiSlider>(e);
        ReadSelectable(s, j);
        s.min = j.value("min", 0.0f);
        s.max = j.value("max", 1.0f);
        s.wholeNumbers = j.value("wholeNumbers", false);
        s.vertical = j.value("vertical", false);
        s.SetValueWithoutNotify(j.value("value", s.min));
        s.fillColour = ColourOr(j, "fillColour", palette, s.fillColour);
        s.handleColour = ColourOr(j, "handleColour", palette, s.handleColour);
        s.onChange = CallsOf(j, "onChange", registry);
        s.onRelease = CallsOf(j, "onRelease", registry);
      }));

  loaders.push_back(Loader(
      "inputField",
      [&registry, &palette](const nlohmann::json& j, const JsonPlace& at, DataErrors& errors) {
        if (!CheckObject(j,
                         {"text", "placeholder", "size", "colour", "placeholderColour", "characterLimit",
                          "interactable", "navigable", "onChange", "onCommit"},
                         at, errors, "{\"text\": T, \"placeholder\": T, \"onCommit\": [CALL, ...], ...}"))
          return;
        CheckSelectable(j, at, errors);
        CheckString(j, "text", at, errors);
        CheckString(j, "placeholder", at, errors);
        if (CheckNumber(j, "size", at, errors) && j.contains("size") && !(j["size"].get<float>() > 0))
          errors.push_back({at.file, at.path + "/size", "expected a positive size"});
        CheckColour(j, "colour", palette, at, errors);
        CheckColour(j, "placeholderColour", palette, at, errors);
        if (CheckInteger(j, "characterLimit", at, errors) && j.value("characterLimit", int64_t(0)) < 0)
          errors.push_back({at.file, at.path + "/characterLimit", "expected 0 (no limit) or more"});
        CheckCalls(j, {"onChange", "onCommit"}, registry, at, errors);
      },
      [&ui, &registry, &palette](Entity& e, const nlohmann::json& j) {
        RectOf(ui, e);
        auto& f = e.AddComponent<UiInputField>(e);
        ReadSelectable(f, j);
        f.SetText(j.value("text", ""));
        f.placeholder = j.value("placeholder", "");
        f.size = j.value("size", f.size);
        f.colour = ColourOr(j, "colour", palette, f.colour);
        f.placeholderColour = ColourOr(j, "placeholderColour", palette, f.placeholderColour);
        f.characterLimit = j.value("characterLimit", 0);
        f.onChange = CallsOf(j, "onChange", registry);
        f.onCommit = CallsOf(j, "onCommit", registry);
      }));
  return loaders;
}

}  // namespace mox
