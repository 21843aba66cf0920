#include "platform/engine/behaviour_registry.h"

namespace mox {

const char* FieldKindName(FieldKind kind) {
  switch (kind) {
    case FieldKind::Int:
      return "int";
    case FieldKind::Float:
      return "float";
    case FieldKind::Bool:
      return "bool";
    case FieldKind::String:
      return "string";
    case FieldKind::Entity:
      return "entity name";
    case FieldKind::Template:
      return "template name";
    case FieldKind::Sound:
      return "sound name";
    case FieldKind::IntList:
      return "array of int";
    case FieldKind::FloatList:
      return "array of float";
    case FieldKind::StringList:
      return "array of string";
    case FieldKind::EntityList:
      return "array of entity names";
    case FieldKind::TemplateList:
      return "array of template names";
    case FieldKind::SoundTable:
      return "array of {\"key\": string, \"clip\": sound name}";
  }
  return "?";
}

const FieldSpec* BehaviourType::FindField(const std::string& n) const {
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const MethodSpec* BehaviourType::FindMethod(const std::string& n) const {
  for (auto& m : methods)
    if (m.name == n) return &m;
  return nullptr;
}

void BehaviourRegistry::ResetSharedState() const {
  for (auto& r : resets_) r();
}

const BehaviourType* BehaviourRegistry::Find(const std::string& name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : &it->second;
}

const BehaviourType* BehaviourRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

}  // namespace mox
