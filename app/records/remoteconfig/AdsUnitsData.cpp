#include "app/records/remoteconfig/AdsUnitsData.h"

#include "app/records/remoteconfig/RecordJson.h"

namespace trelvik {

void from_json(const nlohmann::json& j, AdsUnitsData& record) {
    RecordJson::RequireObject(j, "AdsUnitsData");
    AdsUnitsData r;
    RecordJson::Member(j, "interstitial_units", r.interstitial_units);
    RecordJson::Member(j, "rewarded_units", r.rewarded_units);
    record = std::move(r);
}

void to_json(nlohmann::json& j, const AdsUnitsData& r) {
    j = nlohmann::json{
        {"interstitial_units", r.interstitial_units},
        {"rewarded_units", r.rewarded_units},
    };
}

}  // namespace trelvik
