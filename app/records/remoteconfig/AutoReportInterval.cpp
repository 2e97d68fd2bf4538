#include "app/records/remoteconfig/AutoReportInterval.h"

#include "app/records/remoteconfig/RecordJson.h"

namespace trelvik {

void from_json(const nlohmann::json& j, AutoReportInterval& record) {
    RecordJson::RequireObject(j, "AutoReportInterval");
    AutoReportInterval r;
    RecordJson::Member(j, "enabled", r.enabled);
    RecordJson::Member(j, "reportInterval", r.reportInterval);
    record = r;
}

void to_json(nlohmann::json& j, const AutoReportInterval& r) {
    j = nlohmann::json{
        {"enabled", r.enabled},
        {"reportInterval", r.reportInterval},
    };
}

}  // namespace trelvik
