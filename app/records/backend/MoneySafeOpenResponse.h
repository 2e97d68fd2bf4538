#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "app/records/backend/RecordJson.h"

namespace trelvik {

// The answer of "/money_safe/open".
struct MoneySafeOpenResponse {
    std::string error;      // empty on success ("locked", "not_enough_keys", ...)
    float earnings = 0.0f;  // the money credited, in the user's currency

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& v) {
        v("error", self.error);
        v("earnings", self.earnings);
    }

    bool operator==(const MoneySafeOpenResponse&) const = default;
};

void to_json(nlohmann::json& j, const MoneySafeOpenResponse& record);
void from_json(const nlohmann::json& j, MoneySafeOpenResponse& record);

}  // namespace trelvik
