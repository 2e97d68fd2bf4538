/*
 * Maps one test device to a three-member JSON object and back; reading clears the target first, so
 * a null value yields an empty device and no earlier field survives.
 */
#include "app/earning/gamesmanager/QADevice.h"

namespace trelvik {

void to_json(nlohmann::json& j, const QADevice& value) {
    j = nlohmann::json{{"Device", value.Device}, {"OS", value.OS}, {"IDFA", value.IDFA}};
}

void from_json(const nlohmann::json& j, QADevice& value) {
    value = QADevice{};
    if (j.is_null()) return;
    const auto& object = j.get_ref<const nlohmann::json::object_t&>();  // raises on a non-object
    const auto read = [&object](const char* name, std::string& field) {
        const auto it = object.find(name);
        // A member of another type, such as a number, raises here.
        if (it != object.end() && !it->second.is_null()) field = it->second.get<std::string>();
    };
    read("Device", value.Device);
    read("OS", value.OS);
    read("IDFA", value.IDFA);
}

}  // namespace trelvik
