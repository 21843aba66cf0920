#pragma once
// Behaviour classes registered by their class name, with the fields scene data may set and the methods
// that messages, delayed calls and UI buttons may call by name. Each game folder fills the registry from
// one explicit table at start-up.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

#include "platform/engine/behaviour.h"
#include "platform/engine/entity_ref.h"

namespace mox {

enum class FieldKind {
  Int,
  Float,
  Bool,
  String,
  Entity,
  Template,
  Sound,
  IntList,
  FloatList,
  StringList,
  EntityList,
  TemplateList,
  SoundTable
};
const char* FieldKindName(FieldKind kind);

using FieldData = std::variant<int32_t, float, bool, std::string, EntityRef, TemplateRef, SoundRef,
                               std::vector<int32_t>, std::vector<float>, std::vector<std::string>,
                               std::vector<EntityRef>, std::vector<TemplateRef>, std::vector<KeyedSound>>;

struct FieldSpec {
  std::string name;
  FieldKind kind;
  std::function<void(Behaviour&, const FieldData&)> set;
};

enum class ArgKind { None, Int, Float, Bool, String };
using MethodArg = std::variant<std::monostate, int32_t, float, bool, std::string>;

struct MethodSpec {
  std::string name;
  ArgKind arg;
  std::function<void(Behaviour&, const MethodArg&)> call;
};

struct BehaviourType {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Behaviour>()> create;
  std::vector<FieldSpec> fields;
  std::vector<MethodSpec> methods;
  const FieldSpec* FindField(const std::string& n) const;
  const MethodSpec* FindMethod(const std::string& n) const;
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(BehaviourType& t) : t_(t) {}

  template <class V>
  TypeBuilder& Field(const char* name, V T::*member) {
    t_.fields.push_back({name, KindOf<V>(), [member](Behaviour& b, const FieldData& d) {
                           static_cast<T&>(b).*member = std::get<V>(d);
                         }});
    return *this;
  }
  TypeBuilder& Method(const char* name, void (T::*fn)()) {
    t_.methods.push_back(
        {name, ArgKind::None, [fn](Behaviour& b, const MethodArg&) { (static_cast<T&>(b).*fn)(); }});
    return *this;
  }
  template <class A>
  TypeBuilder& Method(const char* name, void (T::*fn)(A)) {
    using V = std::remove_cvref_t<A>;
    t_.methods.push_back({name, ArgKindOf<V>(), [fn](Behaviour& b, const MethodArg& a) {
                            (static_cast<T&>(b).*fn)(std::get<V>(a));
                          }});
    return *this;
  }

 private:
  template <class V>
  static constexpr FieldKind KindOf() {
    if constexpr (std::is_same_v<V, int32_t>)
      return FieldKind::Int;
    else if constexpr (std::is_same_v<V, float>)
      return FieldKind::Float;
    else if constexpr (std::is_same_v<V, bool>)
      return FieldKind::Bool;
    else if constexpr (std::is_same_v<V, std::string>)
      return FieldKind::String;
    else if constexpr (std::is_same_v<V, EntityRef>)
      return FieldKind::Entity;
    else if constexpr (std::is_same_v<V, TemplateRef>)
      return FieldKind::Template;
    else if constexpr (std::is_same_v<V, SoundRef>)
      return FieldKind::Sound;
    else if constexpr (std::is_same_v<V, std::vector<int32_t>>)
      return FieldKind::IntList;
    else if constexpr (std::is_same_v<V, std::vector<float>>)
      return FieldKind::FloatList;
    else if constexpr (std::is_same_v<V, std::vector<std::string>>)
      return FieldKind::StringList;
    else if constexpr (std::is_same_v<V, std::vector<EntityRef>>)
      return FieldKind::EntityList;
    else if constexpr (std::is_same_v<V, std::vector<TemplateRef>>)
      return FieldKind::TemplateList;
    else {
      static_assert(std::is_same_v<V, std::vector<KeyedSound>>, "unsupported field type");
      return FieldKind::SoundTable;
    }
  }
  template <class V>
  static constexpr ArgKind ArgKindOf() {
    if constexpr (std::is_same_v<V, int32_t>)
      return ArgKind::Int;
    else if constexpr (std::is_same_v<V, float>)
      return ArgKind::Float;
    else if constexpr (std::is_same_v<V, bool>)
      return ArgKind::Bool;
    else {
      static_assert(std::is_same_v<V, std::string>, "unsupported argument type");
      return ArgKind::String;
    }
  }
  BehaviourType& t_;
};

class BehaviourRegistry {
 public:
  template <class T>
  TypeBuilder<T> Add(const std::string& name) {
    auto& t = types_[name];
    t.name = name;
    t.type = typeid(T);
    t.create = [] { return std::make_unique<T>(); };
    byType_.insert_or_assign(std::type_index(typeid(T)), &t);
    return TypeBuilder<T>(t);
  }
  // Registers a function that puts a class's shared static fields back to their initial values.
  void AddSharedReset(std::function<void()> reset) { resets_.push_back(std::move(reset)); }
  void ResetSharedState() const;

  const BehaviourType* Find(const std::string& name) const;
  const BehaviourType* Find(std::type_index type) const;

 private:
  std::map<std::string, BehaviourType> types_;
  std::map<std::type_index, const BehaviourType*> byType_;
  std::vector<std::function<void()>> resets_;
};

}  // namespace mox
