#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/records/backend/RecordJson.h"
#include "app/records/backend/Response_Payout.h"

namespace trelvik {

// The answer of "/user/payouts/create": the new payout, or an error such as
// "invalid_email" (empty on success).
struct Response_CreatePayout {
    std::optional<Response_Payout> payout;
    std::string error;

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& v) {
        v("payout", self.payout);
        v("error", self.error);
    }

    bool operator==(const Response_CreatePayout&) const = default;
};

void to_json(nlohmann::json& j, const Response_CreatePayout& record);
void from_json(const nlohmann::json& j, Response_CreatePayout& record);

}  // namespace trelvik
