/*
 * Converts an integer-keyed dictionary to and from JSON, turning keys into member names and back.
 */
#include "app/records/storage/DictionaryIntString.h"

#include "app/core/storage/StoredValueText.h"

namespace trelvik {

void to_json(nlohmann::json& j, const DictionaryIntString& value) {
    nlohmann::json dict = nlohmann::json::object();
    // Keys are formatted by hand because the library writes a map with integer keys as an array of
    // pairs, not an object.
    for (const auto& [key, text] : value.dict) dict[StoredValueText::FormatInt(key)] = text;
    j = nlohmann::json{{"dict", std::move(dict)}};
}

void from_json(const nlohmann::json& j, DictionaryIntString& value) {
    // Cleared up front and filled in place, so a throw partway leaves the entries read so far.
    value.dict.clear();
    if (j.is_null()) return;
    const auto& object = j.get_ref<const nlohmann::json::object_t&>();  // raises on a non-object
    const auto it = object.find("dict");
    if (it == object.end() || it->second.is_null()) return;
    for (const auto& [key, element] : it->second.get_ref<const nlohmann::json::object_t&>()) {
        value.dict[StoredValueText::ParseInt(key)] = element.is_null() ? std::string() : element.get<std::string>();
    }
}

}  // namespace trelvik
