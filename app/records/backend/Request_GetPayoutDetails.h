#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

#include "app/records/backend/RecordJson.h"

namespace trelvik {

// Body of "/user/payouts/payout".
struct Request_GetPayoutDetails {
    std::int32_t id = 0;

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& v) {
        v("id", self.id);
    }

    bool operator==(const Request_GetPayoutDetails&) const = default;
};

void to_json(nlohmann::json& j, const Request_GetPayoutDetails& record);
void from_json(const nlohmann::json& j, Request_GetPayoutDetails& record);

}  // namespace trelvik
