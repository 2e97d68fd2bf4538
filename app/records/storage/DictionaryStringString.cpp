/*
 * Converts the text map to and from its JSON object; reading empties the target first, so a
 * missing "dict" leaves no old entries behind.
 */
#include "app/records/storage/DictionaryStringString.h"

namespace trelvik {

void to_json(nlohmann::json& j, const DictionaryStringString& value) { j = nlohmann::json{{"dict", value.dict}}; }

void from_json(const nlohmann::json& j, DictionaryStringString& value) {
    value.dict.clear();
    if (j.is_null()) return;
    const auto& object = j.get_ref<const nlohmann::json::object_t&>();  // raises on a non-object
    const auto it = object.find("dict");
    if (it == object.end() || it->second.is_null()) return;
    for (const auto& [key, element] : it->second.get_ref<const nlohmann::json::object_t&>()) {
        // The null check comes first because get<std::string>() raises on a null.
        value.dict[key] = element.is_null() ? std::string() : element.get<std::string>();
    }
}

}  // namespace trelvik
