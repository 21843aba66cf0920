#pragma once
// One record of an online class (one of the game's record classes): a new one made by the
// game, or one that a find returned. It remembers the values it was read with, so that saving it
// updates that stored record with only the fields set since. A plain value: copy it freely; any thread,
// one at a time.
#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/online/online_value.h"

namespace mox {

class OnlineRecord {
 public:
  // A new, empty, unsaved record of CLASS_NAME.
  explicit OnlineRecord(std::string className) : className_(std::move(className)) {}

  const std::string& ClassName() const { return className_; }
  // Empty for a record never saved.
  const std::string& ObjectId() const { return objectId_; }
  bool IsStored() const { return !objectId_.empty(); }
  std::optional<OnlineDate> CreatedAt() const { return createdAt_; }
  std::optional<OnlineDate> UpdatedAt() const { return updatedAt_; }

  void Set(const std::string& field, OnlineValue value);
  // The value set or read last; a value that is not set for a field never set.
  const OnlineValue& Get(const std::string& field) const;
  // Every field with a value, by name.
  const std::map<std::string, OnlineValue>& Fields() const { return fields_; }

  // Fields set since the record was read or last saved, with the value they were read with (not set
  // for fields the stored record did not have, and for every field of a new record).
  struct Change {
    const std::string* field;
    const OnlineValue* value;
    const OnlineValue* stored;
  };
  template <class F>
  void ForEachChange(F&& f) const {
    for (const auto& [name, value] : fields_)
      if (changed_.contains(name)) f(Change{&name, &value, &StoredValue(name)});
  }
  bool HasChanges() const { return !changed_.empty(); }

  // The record as the store holds it: after a find, or after a save succeeded. Every field counts as
  // stored, none as changed.
  static OnlineRecord Stored(std::string className, std::string objectId, OnlineDate createdAt,
                             OnlineDate updatedAt, std::map<std::string, OnlineValue> fields);
  // This record after a save of it succeeded: stored under OBJECT_ID (created now or before), with
  // the store's values of RAISED fields (counters raised in the store itself may differ from ours).
  OnlineRecord AfterSave(std::string objectId, std::optional<OnlineDate> createdAt, OnlineDate updatedAt,
                         const std::map<std::string, OnlineValue>& raised) const;

 private:
  const OnlineValue& StoredValue(const std::string& field) const;

  std::string className_;
  std::string objectId_;
  std::optional<OnlineDate> createdAt_;
  std::optional<OnlineDate> updatedAt_;
  std::map<std::string, OnlineValue> fields_;
  std::map<std::string, OnlineValue> stored_;
  std::set<std::string> changed_;
};

}  // namespace mox
