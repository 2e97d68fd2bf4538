#pragma once

// Stand-in for the backend's payout record, holding only its plain members, so
// that the stored payout list builds before the backend records are merged. The
// full record (rewards, payout options and their converter) replaces this file.

#include <string>

#include <nlohmann/json.hpp>

#include "app/core/storage/StoredValueText.h"

namespace trelvik {

struct Response_Payout {
    int id = 0;
    int payout_option_id = 0;
    int payout_option_type = 0;
    bool is_donation = false;
    float amount = 0.0f;
    std::string currency;
    std::string email;
    std::string status;
    std::string error;
    std::string created_at;

    bool operator==(const Response_Payout&) const = default;
};

inline void to_json(nlohmann::json& j, const Response_Payout& value) {
    j = nlohmann::json{{"id", value.id},
                       {"payout_option_id", value.payout_option_id},
                       {"payout_option_type", value.payout_option_type},
                       {"is_donation", value.is_donation},
                       {"amount", StoredValueText::FloatToJsonNumber(value.amount)},
                       {"currency", value.currency},
                       {"email", value.email},
                       {"status", value.status},
                       {"error", value.error},
                       {"created_at", value.created_at}};
}

inline void from_json(const nlohmann::json& j, Response_Payout& value) {
    value = Response_Payout{};
    const auto read = [&j](const char* name, auto& field) {
        const auto it = j.find(name);
        if (it != j.end() && !it->is_null()) it->get_to(field);
    };
    read("id", value.id);
    read("payout_option_id", value.payout_option_id);
    read("payout_option_type", value.payout_option_type);
    read("is_donation", value.is_donation);
    read("amount", value.amount);
    read("currency", value.currency);
    read("email", value.email);
    read("status", value.status);
    read("error", value.error);
    read("created_at", value.created_at);
}

}  // namespace trelvik
