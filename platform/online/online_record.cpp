#include "platform/online/online_record.h"

namespace mox {

namespace {

const OnlineValue kNotSet;

}  // namespace

void OnlineRecord::Set(const std::string& field, OnlineValue value) {
  fields_[field] = std::move(value);
  changed_.insert(field);
}

const OnlineValue& OnlineRecord::Get(const std::string& field) const {
  const auto found = fields_.find(field);
  return found == fields_.end() ? kNotSet : found->second;
}

const OnlineValue& OnlineRecord::StoredValue(const std::string& field) const {
  const auto found = stored_.find(field);
  return found == stored_.end() ? kNotSet : found->second;
}

OnlineRecord OnlineRecord::Stored(std::string className, std::string objectId, OnlineDate createdAt,
                                  OnlineDate updatedAt, std::map<std::string, OnlineValue> fields) {
  OnlineRecord record(std::move(className));
  record.objectId_ = std::move(objectId);
  record.createdAt_ = createdAt;
  record.updatedAt_ = updatedAt;
  record.stored_ = fields;
  record.fields_ = std::move(fields);
  return record;
}

OnlineRecord OnlineRecord::AfterSave(std::string objectId, std::optional<OnlineDate> createdAt,
                                     OnlineDate updatedAt,
                                     const std::map<std::string, OnlineValue>& raised) const {
  OnlineRecord saved = *this;
  saved.objectId_ = std::move(objectId);
  if (createdAt) saved.createdAt_ = createdAt;
  saved.updatedAt_ = updatedAt;
  for (const auto& [name, value] : raised) saved.fields_[name] = value;
  saved.stored_ = saved.fields_;
  saved.changed_.clear();
  return saved;
}

}  // namespace mox
