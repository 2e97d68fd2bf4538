#include "app/earning/tasks/StoredTasksData.h"

#include <nlohmann/json.hpp>

#include "app/records/backend/RecordJson.h"

namespace trelvik {

std::string StoredTasksData::GetString() const {
    return _value ? record_json::WriteValue(*_value).dump() : std::string("null");
}

void StoredTasksData::LoadSerialized() {
    const nlohmann::json j = RecordJson::Parse(_serialized);
    if (j.is_null()) {
        _value.reset();
        return;
    }
    TaskGroup group;
    record_json::ReadValue(j, group);
    _value = std::move(group);
}

std::string StoredLastDisplayedTaskGroup::Format(const std::string& id) { return nlohmann::json(id).dump(); }

std::string StoredLastDisplayedTaskGroup::Parse(const std::string& text) {
    const nlohmann::json j = RecordJson::Parse(text);
    if (!j.is_string()) record_json::ThrowWrongType("a string", j);
    return j.get<std::string>();
}

}  // namespace trelvik
