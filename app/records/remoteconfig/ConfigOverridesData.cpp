#include "app/records/remoteconfig/ConfigOverridesData.h"

#include <stdexcept>

#include "app/records/remoteconfig/RecordJson.h"

namespace trelvik {

std::string ConfigOverrideData::ConfigText() const {
    if (config.is_null()) throw std::invalid_argument("the override " + name + " has no config");
    return config.is_string() ? config.get<std::string>() : config.dump();
}

void from_json(const nlohmann::json& j, ConfigOverrideData& record) {
    RecordJson::RequireObject(j, "ConfigOverrideData");
    ConfigOverrideData r;
    RecordJson::Member(j, "name", r.name);
    RecordJson::Member(j, "conditions", r.conditions);
    if (auto config = j.find("config"); config != j.end()) r.config = *config;
    record = std::move(r);
}

void to_json(nlohmann::json& j, const ConfigOverrideData& r) {
    j = nlohmann::json{{"name", r.name}, {"conditions", r.conditions}, {"config", r.config}};
}

void from_json(const nlohmann::json& j, ConfigOverridesData& record) {
    RecordJson::RequireObject(j, "ConfigOverridesData");
    ConfigOverridesData r;
    RecordJson::Member(j, "overrides", r.overrides);
    record = std::move(r);
}

void to_json(nlohmann::json& j, const ConfigOverridesData& r) { j = nlohmann::json{{"overrides", r.overrides}}; }

}  // namespace trelvik
