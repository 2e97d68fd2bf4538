#pragma once

#include <optional>
#include <string>

#include "app/core/storage/UnencryptedStoredItem.h"
#include "app/core/storage/UnencryptedStoredOptionalRecord.h"
#include "app/records/backend/TaskGroup.h"

namespace trelvik {

// The viewed copy of the tasks: the task group as the user last saw it
// animated, as its JSON in the clear ("null" for none). It holds the
// backend's task ids and progress, nothing secret or personal.
class StoredTasksData : public UnencryptedStoredOptionalRecord<TaskGroup> {
public:
    using UnencryptedStoredOptionalRecord::UnencryptedStoredOptionalRecord;
};

// The id of the last task group whose list was displayed, stored as a JSON
// string in the clear.
class StoredLastDisplayedTaskGroup : public UnencryptedStoredItem<std::string> {
public:
    using UnencryptedStoredItem::UnencryptedStoredItem;
    std::string GetString() const override { return Format(_value); }

    // The stored form of an id and back; Parse throws for anything but a JSON string.
    static std::string Format(const std::string& id);
    static std::string Parse(const std::string& text);

protected:
    void LoadSerialized() override { _value = Parse(_serialized); }
};

}  // namespace trelvik
