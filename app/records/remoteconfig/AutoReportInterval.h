#pragma once

#include <nlohmann/json.hpp>

namespace trelvik {

// A periodic device report ("report_battery_consumption_interval",
// "report_sim_operator_name_interval").
struct AutoReportInterval {
    bool enabled = false;
    int reportInterval = 0;

    bool operator==(const AutoReportInterval&) const = default;
};

void from_json(const nlohmann::json& j, AutoReportInterval& record);
void to_json(nlohmann::json& j, const AutoReportInterval& record);

}  // namespace trelvik
