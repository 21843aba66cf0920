#include "platform/engine/scene_data.h"

#include <algorithm>

#include "platform/base/data_file.h"

namespace mox {

namespace {

// Names come from the data: one the file system cannot look up (too long, say) names no file.
bool IsFile(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

std::string JsonType(const nlohmann::json& j) {
  return j.type_name();
}

// Templates placed inside templates, each planned inside the one before: far more than any entity needs,
// few enough that planning never runs out of stack.
constexpr size_t kMaxTemplateNesting = 16;

bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out, DataErrors& errors) {
  auto parsed = ReadDataJson(file, file.string(), errors);
  if (!parsed) return false;
  out = std::move(*parsed);
  return true;
}

std::vector<std::string> JsonNamesIn(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  for (auto& e : std::filesystem::directory_iterator(dir, ec))
    if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

bool ReadVec2(const nlohmann::json& j, Vec2& out) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
  out = {j[0].get<float>(), j[1].get<float>()};
  return true;
}

void CollectNames(const EntityPlan& e, std::set<std::string>& names) {
  names.insert(e.name);
  for (auto& c : e.children) CollectNames(c, names);
}

// The first behaviour of TYPE_NAME in the entity or below it: the entity's own first, then each child's
// in order, depth first.
BehaviourPlan* FindBehaviourPlan(EntityPlan& e, const std::string& typeName) {
  for (auto& b : e.behaviours)
    if (b.type->name == typeName) return &b;
  for (auto& c : e.children)
    if (BehaviourPlan* b = FindBehaviourPlan(c, typeName)) return b;
  return nullptr;
}

}  // namespace

struct SceneLibrary::Context {
  std::string file;
  DataErrors& errors;
  std::vector<std::string>& templateStack;
  std::vector<std::pair<std::string, std::string>> entityRefs;  // name, path
  void Error(const std::string& path, const std::string& message) { errors.push_back({file, path, message}); }
};

SceneLibrary::SceneLibrary(std::filesystem::path dataDir, const BehaviourRegistry& registry,
                           const ProjectSettings& project, const std::vector<ComponentLoader>& loaders)
    : dataDir_(std::move(dataDir)), registry_(registry), project_(project), loaders_(loaders) {}

bool SceneLibrary::SceneExists(const std::string& name) const {
  return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
         name != "." && name != ".." && IsFile(dataDir_ / "scenes" / (name + ".json"));
}

bool SceneLibrary::TemplateExists(const std::string& name) const {
  return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
         name != "." && name != ".." && IsFile(dataDir_ / "templates" / (name + ".json"));
}

bool SceneLibrary::SoundExists(const std::string& name) const {
  if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
      name == "." || name == "..")
    return false;
  return IsFile(dataDir_ / "sounds" / (name + ".sfx.json")) ||
         IsFile(dataDir_ / "sounds" / (name + ".music.json"));
}

std::vector<std::string> SceneLibrary::SceneNames() const {
  return JsonNamesIn(dataDir_ / "scenes");
}
std::vector<std::string> SceneLibrary::TemplateNames() const {
  return JsonNamesIn(dataDir_ / "templates");
}

std::optional<ScenePlan> SceneLibrary::PlanScene(const std::string& name, DataErrors& errors) const {
  const auto file = dataDir_ / "scenes" / (name + ".json");
  if (!SceneExists(name)) {
    errors.push_back({file.string(), "", "no scene named \"" + name + "\""});
    return std::nullopt;
  }
  nlohmann::json j;
  if (!ReadJsonFile(file, j, errors)) return std::nullopt;
  return PlanSceneJson(j, name, file.string(), errors);
}

std::optional<ScenePlan> SceneLibrary::PlanSceneJson(const nlohmann::json& scene, const std::string& name,
                                                     const std::string& file, DataErrors& errors) const {
  const size_t before = errors.size();
  std::vector<std::string> stack;
  Context ctx{file, errors, stack, {}};
  ScenePlan plan;
  plan.name = name;
  if (!scene.is_object()) {
    ctx.Error("", "a scene is an object with an \"entities\" array");
    return std::nullopt;
  }
  if (!JsonWithinDepth(scene, kMaxJsonDepth)) {
    ctx.Error("", "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    return std::nullopt;
  }
  for (auto& [key, value] : scene.items())
    if (key != "entities") ctx.Error("/" + key, "unknown scene key \"" + key + "\"");
  auto it = scene.find("entities");
  if (it == scene.end() || !it->is_array()) {
    ctx.Error("/entities", "expected an array of entities");
    return std::nullopt;
  }
  for (size_t i = 0; i < it->size(); ++i)
    if (auto e = PlanEntity((*it)[i], ctx, "/entities/" + std::to_string(i)))
      plan.entities.push_back(std::move(*e));
  std::set<std::string> names;
  for (auto& e : plan.entities) CollectNames(e, names);
  for (auto& [ref, path] : ctx.entityRefs)
    if (!names.count(ref)) ctx.Error(path, "unknown entity \"" + ref + "\"");
  if (errors.size() != before) return std::nullopt;
  return plan;
}

std::shared_ptr<const EntityPlan> SceneLibrary::Template(const std::string& name, DataErrors& errors) const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> stack;
  return TemplateLocked(name, errors, stack);
}

std::shared_ptr<const EntityPlan> SceneLibrary::TemplateLocked(const std::string& name, DataErrors& errors,
                                                               std::vector<std::string>& stack) const {
  if (auto it = templates_.find(name); it != templates_.end()) return it->second;
  const auto file = dataDir_ / "templates" / (name + ".json");
  if (!TemplateExists(name)) {
    errors.push_back({file.string(), "", "no template named \"" + name + "\""});
    return nullptr;
  }
  if (std::find(stack.begin(), stack.end(), name) != stack.end()) {
    errors.push_back({file.string(), "", "template \"" + name + "\" contains itself"});
    return nullptr;
  }
  if (stack.size() >= kMaxTemplateNesting) {
    errors.push_back(
        {file.string(), "",
         "templates nested more than " + std::to_string(kMaxTemplateNesting) + " deep inside one another"});
    return nullptr;
  }
  nlohmann::json j;
  if (!ReadJsonFile(file, j, errors)) return nullptr;
  stack.push_back(name);
  const size_t before = errors.size();
  Context ctx{file.string(), errors, stack, {}};
  auto plan = PlanEntity(j, ctx, "");
  stack.pop_back();
  if (!plan) return nullptr;
  std::set<std::string> names;
  CollectNames(*plan, names);
  for (auto& [ref, path] : ctx.entityRefs)
    if (!names.count(ref))
      ctx.Error(path, "unknown entity \"" + ref + "\" (a template refers only to its own entities)");
  if (errors.size() != before) return nullptr;
  auto shared = std::make_shared<const EntityPlan>(std::move(*plan));
  templates_[name] = shared;
  return shared;
}

std::optional<EntityPlan> SceneLibrary::PlanEntity(const nlohmann::json& j, Context& ctx,
                                                   const std::string& path) const {
  if (!j.is_object()) {
    ctx.Error(path, "expected an entity object, got " + JsonType(j));
    return std::nullopt;
  }
  EntityPlan plan;
  bool ok = true;
  auto fail = [&](const std::string& p, const std::string& message) {
    ctx.Error(p, message);
    ok = false;
  };
  if (auto t = j.find("template"); t != j.end()) {
    if (!t->is_string()) {
      fail(path + "/template", "expected a template name");
      return std::nullopt;
    }
    std::lock_guard lock(mutex_);
    DataErrors inner;
    auto base = TemplateLocked(*t, inner, ctx.templateStack);
    if (!base) {
      fail(path + "/template", "unknown or broken template \"" + t->get<std::string>() + "\"");
      for (auto& e : inner) ctx.errors.push_back(e);
      return std::nullopt;
    }
    plan = *base;
  }
  const bool instance = j.contains("template");
  for (auto& item : j.items()) {
    const std::string key = item.key();
    const nlohmann::json& value = item.value();
    const std::string p = path + "/" + key;
    if (key == "template") continue;
    if (key == "name") {
      if (!value.is_string())
        fail(p, "expected string, got " + JsonType(value));
      else
        plan.name = value;
    } else if (key == "tag") {
      if (!value.is_string())
        fail(p, "expected string, got " + JsonType(value));
      else if (!project_.HasTag(value))
        fail(p, "unknown tag \"" + value.get<std::string>() + "\"");
      else
        plan.tag = value;
    } else if (key == "layer") {
      if (value.is_string() && project_.LayerNumber(value) >= 0)
        plan.layer = project_.LayerNumber(value);
      else if (value.is_number_integer() && value.get<int>() >= 0 && value.get<int>() < 32)
        plan.layer = value;
      else
        fail(p, "unknown layer " + value.dump());
    } else if (key == "active" || key == "survivesLoads") {
      if (!value.is_boolean())
        fail(p, "expected bool, got " + JsonType(value));
      else
        (key == "active" ? plan.active : plan.survivesLoads) = value;
    } else if (key == "position" || key == "scale") {
      if (!ReadVec2(value, key == "position" ? plan.position : plan.scale)) fail(p, "expected [x, y]");
    } else if (key == "rotation") {
      if (!value.is_number())
        fail(p, "expected number, got " + JsonType(value));
      else
        plan.rotation = value;
    } else if (key == "behaviours") {
      if (!value.is_array()) {
        fail(p, "expected an array of behaviours");
        continue;
      }
      for (size_t i = 0; i < value.size(); ++i) {
        const auto& b = value[i];
        const std::string bp = p + "/" + std::to_string(i);
        if (!b.is_object() || !b.contains("type") || !b["type"].is_string()) {
          fail(bp, "expected {\"type\": NAME, \"fields\": {...}}");
          continue;
        }
        for (auto& [bk, bv] : b.items())
          if (bk != "type" && bk != "fields") fail(bp + "/" + bk, "unknown behaviour key \"" + bk + "\"");
        const BehaviourType* type = registry_.Find(b["type"].get<std::string>());
        if (!type) {
          fail(bp + "/type", "unknown behaviour \"" + b["type"].get<std::string>() + "\"");
          continue;
        }
        BehaviourPlan bplan{type, {}};
        if (b.contains("fields")) PlanBehaviourFields(bplan, b["fields"], ctx, bp + "/fields");
        plan.behaviours.push_back(std::move(bplan));
      }
    } else if (key == "fields" && instance) {
      // Overrides of the template's behaviour fields, keyed by behaviour type.
      if (!value.is_object()) {
        fail(p, "expected {\"BehaviourType\": {field: value}}");
        continue;
      }
      for (auto& entry : value.items()) {
        const std::string typeName = entry.key();
        const nlohmann::json& fields = entry.value();
        BehaviourPlan* target = FindBehaviourPlan(plan, typeName);
        if (!target) {
          fail(p + "/" + typeName, "the template has no behaviour \"" + typeName + "\"");
          continue;
        }
        PlanBehaviourFields(*target, fields, ctx, p + "/" + typeName);
      }
    } else if (key == "children") {
      if (!value.is_array()) {
        fail(p, "expected an array of entities");
        continue;
      }
      for (size_t i = 0; i < value.size(); ++i) {
        if (auto child = PlanEntity(value[i], ctx, p + "/" + std::to_string(i)))
          plan.children.push_back(std::move(*child));
        else
          ok = false;
      }
    } else {
      auto loader = std::find_if(loaders_.begin(), loaders_.end(),
                                 [&](const ComponentLoader& l) { return l.key == key; });
      if (loader == loaders_.end()) {
        fail(p, "unknown entity key \"" + key + "\"");
        continue;
      }
      const size_t before = ctx.errors.size();
      loader->validate(value, ctx.file, p, ctx.errors);
      if (ctx.errors.size() != before)
        ok = false;
      else
        plan.components[key] = value;
    }
  }
  if (plan.name.empty()) fail(path.empty() ? "/name" : path + "/name", "an entity needs a name");
  if (!ok) return std::nullopt;
  return plan;
}

void SceneLibrary::PlanBehaviourFields(BehaviourPlan& plan, const nlohmann::json& fields, Context& ctx,
                                       const std::string& path) const {
  if (!fields.is_object()) {
    ctx.Error(path, "expected an object of fields");
    return;
  }
  for (auto& item : fields.items()) {
    const std::string name = item.key();
    const nlohmann::json& v = item.value();
    const std::string p = path + "/" + name;
    const FieldSpec* fieldSpec = plan.type->FindField(name);
    if (!fieldSpec) {
      ctx.Error(p, "unknown field \"" + name + "\" of " + plan.type->name);
      continue;
    }
    auto wrong = [&] {
      ctx.Error(p, std::string("expected ") + FieldKindName(fieldSpec->kind) + ", got " + JsonType(v) + " " +
                       v.dump());
    };
    FieldPlan fp{fieldSpec, {}, {}};
    auto templateName = [&](const nlohmann::json& t, const std::string& tp, TemplateRef& out) {
      if (t.is_null()) return true;
      if (!t.is_string()) return false;
      out.name = t;
      if (!out.name.empty() && !TemplateExists(out.name))
        ctx.Error(tp, "unknown template \"" + out.name + "\"");
      return true;
    };
    auto entityName = [&](const nlohmann::json& e, const std::string& ep) {
      if (e.is_null()) {
        fp.entityNames.emplace_back();
        return true;
      }
      if (!e.is_string()) return false;
      fp.entityNames.push_back(e);
      if (!e.get<std::string>().empty()) ctx.entityRefs.push_back({e, ep});
      return true;
    };
    auto soundName = [&](const nlohmann::json& n, const std::string& np, SoundRef& out) {
      if (n.is_null()) return true;
      if (!n.is_string()) return false;
      out.name = n;
      if (out.name.empty()) return true;
      if (!SoundExists(out.name))
        ctx.Error(np, "unknown sound \"" + out.name + "\"");
      else if (soundPreparer_)
        for (auto& problem : soundPreparer_(out.name))
          ctx.Error(np, "sound \"" + out.name + "\": " + problem);
      return true;
    };
    bool good = true;
    switch (fieldSpec->kind) {
      case FieldKind::Int:
        if ((good = v.is_number_integer() && v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX))
          fp.value = v.get<int32_t>();
        break;
      case FieldKind::Float:
        if ((good = v.is_number())) fp.value = v.get<float>();
        break;
      case FieldKind::Bool:
        if ((good = v.is_boolean())) fp.value = v.get<bool>();
        break;
      case FieldKind::String:
        if ((good = v.is_string())) fp.value = v.get<std::string>();
        break;
      case FieldKind::Entity:
        good = entityName(v, p);
        fp.value = EntityRef{};
        break;
      case FieldKind::Template: {
        TemplateRef t;
        good = templateName(v, p, t);
        fp.value = t;
        break;
      }
      case FieldKind::Sound: {
        SoundRef sound;
        good = soundName(v, p, sound);
        fp.value = sound;
        break;
      }
      case FieldKind::SoundTable: {
        std::vector<KeyedSound> rows;
        if (!(good = v.is_array())) break;
        for (size_t i = 0; i < v.size() && good; ++i) {
          const auto& e = v[i];
          const std::string ep = p + "/" + std::to_string(i);
          KeyedSound row;
          good = e.is_object() && e.contains("key") && e["key"].is_string();
          for (auto it = e.begin(); good && it != e.end(); ++it) {
            if (it.key() == "key")
              row.key = it.value();
            else if (it.key() != "clip")
              ctx.Error(ep + "/" + it.key(), "unknown key \"" + it.key() + "\" of a table row");
            else if (!soundName(it.value(), ep + "/clip", row.clip))
              good = false;
          }
          rows.push_back(std::move(row));
        }
        fp.value = rows;
        break;
      }
      case FieldKind::IntList:
      case FieldKind::FloatList:
      case FieldKind::StringList:
      case FieldKind::EntityList:
      case FieldKind::TemplateList: {
        if (!(good = v.is_array())) break;
        std::vector<int32_t> ints;
        std::vector<float> floats;
        std::vector<std::string> strings;
        std::vector<TemplateRef> templates;
        for (size_t i = 0; i < v.size() && good; ++i) {
          const auto& e = v[i];
          const std::string ep = p + "/" + std::to_string(i);
          switch (fieldSpec->kind) {
            case FieldKind::IntList:
              if ((good = e.is_number_integer() && e.get<int64_t>() >= INT32_MIN &&
                          e.get<int64_t>() <= INT32_MAX))
                ints.push_back(e.get<int32_t>());
              break;
            case FieldKind::FloatList:
              if ((good = e.is_number())) floats.push_back(e.get<float>());
              break;
            case FieldKind::StringList:
              if ((good = e.is_string())) strings.push_back(e);
              break;
            case FieldKind::EntityList:
              good = entityName(e, ep);
              break;
            default: {
              TemplateRef t;
              if ((good = templateName(e, ep, t))) templates.push_back(t);
            }
          }
        }
        if (fieldSpec->kind == FieldKind::IntList)
          fp.value = ints;
        else if (fieldSpec->kind == FieldKind::FloatList)
          fp.value = floats;
        else if (fieldSpec->kind == FieldKind::StringList)
          fp.value = strings;
        else if (fieldSpec->kind == FieldKind::EntityList)
          fp.value = std::vector<EntityRef>{};
        else
          fp.value = templates;
        break;
      }
    }
    if (!good) {
      wrong();
      continue;
    }
    std::erase_if(plan.fields, [&](const FieldPlan& f) { return f.fieldSpec == fieldSpec; });
    plan.fields.push_back(std::move(fp));
  }
}

DataErrors SceneLibrary::CheckAll() const {
  DataErrors errors;
  for (auto& t : TemplateNames()) Template(t, errors);
  for (auto& s : SceneNames()) PlanScene(s, errors);
  return errors;
}

}  // namespace mox
