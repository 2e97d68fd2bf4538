#include "app/records/remoteconfig/BannersData.h"

namespace trelvik {

void from_json(const nlohmann::json& j, BannersData& record) {
    RecordJson::RequireObject(j, "BannersData");
    BannersData r;
    RecordJson::Member(j, "enabled", r.enabled);
    RecordJson::Member(j, "banners", r.banners);
    record = std::move(r);
}

void to_json(nlohmann::json& j, const BannersData& r) {
    j = nlohmann::json{
        {"enabled", r.enabled},
        {"banners", r.banners},
    };
}

}  // namespace trelvik
