/*
 * Converts the id to and from JSON text, so quotes and backslashes in it survive.
 */
#include "app/earning/tasks/StoredTasksData.h"

#include <nlohmann/json.hpp>

#include "app/records/backend/RecordJson.h"

namespace trelvik {

std::string StoredLastDisplayedTaskGroup::Format(const std::string& id) { return nlohmann::json(id).dump(); }

std::string StoredLastDisplayedTaskGroup::Parse(const std::string& text) {
    const nlohmann::json j = RecordJson::Parse(text);
    // An empty JSON string passes; null, numbers and objects throw.
    if (!j.is_string()) record_json::ThrowWrongType("a string", j);
    return j.get<std::string>();
}

}  // namespace trelvik
