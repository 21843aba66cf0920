#include "platform/physics/physics_loaders.h"

#include <set>

#include "platform/engine/engine.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_system.h"

namespace mox {

namespace {

// Reads one entity-data value into OUT; every problem goes to ERRORS with its JSON pointer. The loaders'
// checks and their attaching both read through these, so what was checked is what gets attached.
class Reader {
 public:
  Reader(const std::string& file, DataErrors& errors) : file_(file), errors_(errors) {}

  void Fail(const std::string& path, const std::string& message) {
    errors_.push_back({file_, path, message});
  }

  bool Object(const nlohmann::json& j, const std::string& path, std::initializer_list<const char*> keys,
              const char* shape) {
    if (!j.is_object()) {
      Fail(path, std::string("expected ") + shape);
      return false;
    }
    bool ok = true;
    for (auto& item : j.items())
      if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return item.key() == k; })) {
        Fail(path + "/" + item.key(), "unknown key \"" + item.key() + "\"");
        ok = false;
      }
    return ok;
  }
  void Number(const nlohmann::json& j, const char* key, const std::string& path, float& out,
              float min = -1e30f, bool above = false) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (!it->is_number() || (above ? it->get<float>() <= min : it->get<float>() < min))
      Fail(path + "/" + key, min > -1e30f ? std::string("expected a number ") +
                                                (above ? "above " : "of at least ") + std::to_string(int(min))
                                          : "expected a number");
    else
      out = it->get<float>();
  }
  void Bool(const nlohmann::json& j, const char* key, const std::string& path, bool& out) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (!it->is_boolean())
      Fail(path + "/" + key, "expected true or false");
    else
      out = it->get<bool>();
  }
  bool Point(const nlohmann::json& j, const std::string& path, Vec2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) {
      Fail(path, "expected [x, y]");
      return false;
    }
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
  }
  void Point(const nlohmann::json& j, const char* key, const std::string& path, Vec2& out) {
    if (auto it = j.find(key); it != j.end()) Point(*it, path + "/" + key, out);
  }

 private:
  const std::string& file_;
  DataErrors& errors_;
};

void ReadBody(const nlohmann::json& j, const std::string& path, Reader& r, RigidBody::Settings& s) {
  if (!r.Object(j, path,
                {"type", "mass", "drag", "angularDrag", "gravityScale", "fixedRotation", "continuous",
                 "kinematicContacts", "interpolate", "velocity", "angularVelocity"},
                "a body object"))
    return;
  if (auto it = j.find("type"); it != j.end()) {
    if (*it == "dynamic")
      s.type = BodyType::Dynamic;
    else if (*it == "kinematic")
      s.type = BodyType::Kinematic;
    else if (*it == "static")
      s.type = BodyType::Static;
    else
      r.Fail(path + "/type", "expected \"dynamic\", \"kinematic\" or \"static\"");
  }
  r.Number(j, "mass", path, s.mass, 0, true);
  r.Number(j, "drag", path, s.drag, 0);
  r.Number(j, "angularDrag", path, s.angularDrag, 0);
  r.Number(j, "gravityScale", path, s.gravityScale);
  r.Bool(j, "fixedRotation", path, s.fixedRotation);
  r.Bool(j, "continuous", path, s.continuous);
  r.Bool(j, "kinematicContacts", path, s.kinematicContacts);
  r.Bool(j, "interpolate", path, s.interpolate);
  r.Point(j, "velocity", path, s.velocity);
  r.Number(j, "angularVelocity", path, s.angularVelocity);
}

bool Convex(const std::vector<Vec2>& p) {
  int sign = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vec2 a = p[(i + 1) % p.size()] - p[i], b = p[(i + 2) % p.size()] - p[(i + 1) % p.size()];
    const float cross = a.x * b.y - a.y * b.x;
    const int s = cross > 1e-6f ? 1 : cross < -1e-6f ? -1 : 0;
    if (s == 0 || (sign != 0 && s != sign)) return false;
    sign = s;
  }
  return true;
}

void ReadCollider(const nlohmann::json& j, const std::string& path, Reader& r, Collider& c) {
  if (!r.Object(
          j, path,
          {"shape", "offset", "size", "radius", "direction", "points", "trigger", "friction", "bounciness"},
          "a collider object"))
    return;
  if (auto it = j.find("shape"); it != j.end()) {
    if (*it == "box")
      c.shape = ColliderShape::Box;
    else if (*it == "circle")
      c.shape = ColliderShape::Circle;
    else if (*it == "capsule")
      c.shape = ColliderShape::Capsule;
    else if (*it == "polygon")
      c.shape = ColliderShape::Polygon;
    else if (*it == "edge")
      c.shape = ColliderShape::Edge;
    else
      r.Fail(path + "/shape", "expected \"box\", \"circle\", \"capsule\", \"polygon\" or \"edge\"");
  }
  const bool sized = c.shape == ColliderShape::Box || c.shape == ColliderShape::Capsule;
  const bool pointed = c.shape == ColliderShape::Polygon || c.shape == ColliderShape::Edge;
  auto only = [&](const char* key, bool applies) {
    if (!applies && j.contains(key))
      r.Fail(path + "/" + key, std::string("\"") + key + "\" does not apply to this shape");
  };
  only("offset", !pointed);
  only("size", sized);
  only("radius", c.shape == ColliderShape::Circle);
  only("direction", c.shape == ColliderShape::Capsule);
  only("points", pointed);
  r.Point(j, "offset", path, c.offset);
  if (auto it = j.find("size");
      it != j.end() && r.Point(*it, path + "/size", c.size) && (c.size.x <= 0 || c.size.y <= 0))
    r.Fail(path + "/size", "expected a positive width and height");
  r.Number(j, "radius", path, c.radius, 0, true);
  if (auto it = j.find("direction"); it != j.end()) {
    if (*it == "vertical")
      c.direction = CapsuleDirection::Vertical;
    else if (*it == "horizontal")
      c.direction = CapsuleDirection::Horizontal;
    else
      r.Fail(path + "/direction", "expected \"vertical\" or \"horizontal\"");
  }
  r.Bool(j, "trigger", path, c.trigger);
  r.Number(j, "friction", path, c.friction, 0);
  r.Number(j, "bounciness", path, c.bounciness, 0);
  if (!pointed) return;
  auto it = j.find("points");
  if (it == j.end() || !it->is_array()) {
    r.Fail(path + "/points", "expected an array of [x, y] points");
    return;
  }
  for (size_t i = 0; i < it->size(); ++i) {
    Vec2 p;
    if (r.Point((*it)[i], path + "/points/" + std::to_string(i), p)) c.points.push_back(p);
  }
  if (c.shape == ColliderShape::Edge && c.points.size() < 2)
    r.Fail(path + "/points", "an edge needs at least 2 points");
  if (c.shape == ColliderShape::Polygon && (c.points.size() < 3 || c.points.size() > 8 || !Convex(c.points)))
    r.Fail(path + "/points", "a polygon needs 3 to 8 points around a convex outline");
}

void ReadColliders(const nlohmann::json& j, const std::string& path, Reader& r, std::vector<Collider>& out) {
  if (!j.is_array()) {
    r.Fail(path, "expected an array of colliders");
    return;
  }
  for (size_t i = 0; i < j.size(); ++i) {
    Collider c;
    ReadCollider(j[i], path + "/" + std::to_string(i), r, c);
    out.push_back(std::move(c));
  }
}

struct TileData {
  std::vector<std::string> rows;
  std::map<char, TileKind> kinds;
  float cellSize = 1;
};

void ReadTiles(const nlohmann::json& j, const std::string& path, Reader& r, const SceneLibrary& library,
               TileData& out) {
  if (!r.Object(j, path, {"rows", "cells", "cellSize"}, "{\"rows\": [...], \"cells\": {...}}")) return;
  r.Number(j, "cellSize", path, out.cellSize, 0, true);
  auto cells = j.find("cells");
  if (cells == j.end() || !cells->is_object()) {
    r.Fail(path + "/cells", "expected an object of cell kinds by character");
  } else {
    for (auto& item : cells->items()) {
      const std::string key = item.key();
      const std::string p = path + "/cells/" + key;
      if (key.size() != 1 || key == " " || key == ".") {
        r.Fail(p, "a cell kind is one character other than ' ' and '.'");
        continue;
      }
      TileKind kind;
      if (!r.Object(item.value(), p, {"solid", "template"}, "{\"solid\": BOOL, \"template\": NAME}"))
        continue;
      if (auto t = item.value().find("template"); t != item.value().end()) {
        if (!t->is_string() || !library.TemplateExists(*t))
          r.Fail(p + "/template", "unknown template " + t->dump());
        else
          kind.templateName = *t;
      }
      kind.solid = kind.templateName.empty();
      r.Bool(item.value(), "solid", p, kind.solid);
      if (!kind.solid && kind.templateName.empty()) r.Fail(p, "a cell kind needs \"solid\" or a template");
      out.kinds[key[0]] = kind;
    }
  }
  auto rows = j.find("rows");
  if (rows == j.end() || !rows->is_array()) {
    r.Fail(path + "/rows", "expected an array of strings, top row first");
    return;
  }
  for (size_t i = 0; i < rows->size(); ++i) {
    const std::string p = path + "/rows/" + std::to_string(i);
    if (!(*rows)[i].is_string()) {
      r.Fail(p, "expected a string");
      continue;
    }
    const std::string row = (*rows)[i];
    std::set<char> unknown;
    for (char ch : row)
      if (ch != ' ' && ch != '.' && !out.kinds.count(ch)) unknown.insert(ch);
    for (char ch : unknown) r.Fail(p, std::string("no cell kind for '") + ch + "'");
    if (row.size() > 4096) r.Fail(p, "a row holds at most 4096 cells");
    out.rows.push_back(row);
  }
  if (out.rows.size() > 4096) r.Fail(path + "/rows", "a block holds at most 4096 rows");
}

// A loader whose check and attach both go through READ.
template <class T, class Read, class Attach>
ComponentLoader Loader(const char* key, Read read, Attach attach) {
  return {
      key,
      [read](const nlohmann::json& j, const std::string& file, const std::string& path, DataErrors& errors) {
        Reader r(file, errors);
        T value;
        read(j, path, r, value);
      },
      [read, attach](Entity& e, const nlohmann::json& j) {
        const std::string file = "<attach>";
        DataErrors ignored;
        Reader r(file, ignored);
        T value;
        read(j, "", r, value);
        attach(e, std::move(value));
      }};
}

}  // namespace

void InstallPhysics(Engine& engine) {
  DataErrors errors;
  const PhysicsSettings settings = PhysicsSettings::Read(engine.Project(), errors);
  for (auto& e : errors) engine.GetLog().Error(e.Text());
  PhysicsSystem& physics = engine.AddSystem(std::make_unique<PhysicsSystem>(settings));

  engine.AddComponentLoader(Loader<RigidBody::Settings>(
      "body", ReadBody, [&physics](Entity& e, RigidBody::Settings s) { physics.AddBody(e, s); }));
  engine.AddComponentLoader(Loader<std::vector<Collider>>(
      "colliders", ReadColliders,
      [&physics](Entity& e, std::vector<Collider> c) { physics.AddColliders(e, std::move(c)); }));
  const SceneLibrary& library = engine.Library();
  engine.AddComponentLoader(Loader<TileData>(
      "tiles",
      [&library](const nlohmann::json& j, const std::string& path, Reader& r, TileData& t) {
        ReadTiles(j, path, r, library, t);
      },
      [&physics](Entity& e, TileData t) { physics.AddTiles(e, t.rows, std::move(t.kinds), t.cellSize); }));
}

}  // namespace mox
