/*
 * Converts the text list to and from its JSON object, keeping the order of the elements.
 */
#include "app/records/storage/ListString.h"

namespace trelvik {

void to_json(nlohmann::json& j, const ListString& value) { j = nlohmann::json{{"list", value.list}}; }

void from_json(const nlohmann::json& j, ListString& value) {
    value.list.clear();
    if (j.is_null()) return;
    const auto& object = j.get_ref<const nlohmann::json::object_t&>();  // raises on a non-object
    const auto it = object.find("list");
    if (it == object.end() || it->second.is_null()) return;
    // Only sizes the vector ahead of the loop; a "list" that is not an array raises at the get_ref
    // below.
    value.list.reserve(it->second.size());
    for (const auto& element : it->second.get_ref<const nlohmann::json::array_t&>()) {
        value.list.push_back(element.is_null() ? std::string() : element.get<std::string>());
    }
}

}  // namespace trelvik
