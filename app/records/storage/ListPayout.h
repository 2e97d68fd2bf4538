#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "app/records/backend/Response_Payout.h"

namespace trelvik {

// The payouts cached from the backend, as {"payouts":[...]}, each payout in its
// own wire form (the backend records' converter).
struct ListPayout {
    std::vector<Response_Payout> payouts;
};

void to_json(nlohmann::json& j, const ListPayout& value);
// A missing or null "payouts" (or a null document) reads as an empty list.
void from_json(const nlohmann::json& j, ListPayout& value);

}  // namespace trelvik
