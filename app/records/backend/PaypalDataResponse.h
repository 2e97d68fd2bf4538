/*
 * Carries the PayPal sign-in answer as nested records: the response holds optional user data,
 * which holds an optional address. Reading descends through the VisitFields lists level by level,
 * and each level adds its key to an error passing up, so a wrong type deep inside is reported with
 * its path.
 */
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/records/backend/RecordJson.h"

namespace trelvik {

// How a PayPal sign-in ended.
enum class PaypalLoginStatus : std::int32_t {
    // These numbers are the wire values, so renumbering them changes what an answer means. Reading
    // casts without a range check, so code that switches on a status must also cope with unlisted
    // numbers.
    Success = 0,
    Error = 1,
    Duplicate = 2,
    Failed = 3,
};

// A part that is missing or null in the answer stays an empty string, so a present address can
// still be incomplete.
struct PaypalUserAddress {
    std::string street_address;
    std::string locality;
    std::string region;
    std::string postal_code;
    std::string country;

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& v) {
        v("street_address", self.street_address);
        v("locality", self.locality);
        v("region", self.region);
        v("postal_code", self.postal_code);
        v("country", self.country);
    }

    bool operator==(const PaypalUserAddress&) const = default;
};

// The PayPal account the user signed in with, as the backend read it.
struct PaypalUserData {
    std::string name;
    std::string email;
    std::optional<PaypalUserAddress> address;
    std::string verified_account;
    PaypalLoginStatus status = PaypalLoginStatus::Failed;  // an answer without a status is no success
    std::int32_t user_accounts_count = 0;
    std::int32_t max_accounts_count = 0;

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& v) {
        v("name", self.name);
        v("email", self.email);
        v("address", self.address);
        v("verified_account", self.verified_account);
        // Only a missing or null status keeps the Failed default; a status sent as text makes the
        // whole read throw.
        v("status", self.status);
        v("user_accounts_count", self.user_accounts_count);
        v("max_accounts_count", self.max_accounts_count);
    }

    bool operator==(const PaypalUserData&) const = default;
};

// The answer of "/paypal/user_data".
struct PaypalDataResponse {
    // Empty when the answer carries no user data or null, so test it before use.
    std::optional<PaypalUserData> paypal_data;

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& v) {
        v("paypal_data", self.paypal_data);
    }

    bool operator==(const PaypalDataResponse&) const = default;
};

void to_json(nlohmann::json& j, const PaypalUserAddress& record);
void from_json(const nlohmann::json& j, PaypalUserAddress& record);
void to_json(nlohmann::json& j, const PaypalUserData& record);
void from_json(const nlohmann::json& j, PaypalUserData& record);
void to_json(nlohmann::json& j, const PaypalDataResponse& record);
void from_json(const nlohmann::json& j, PaypalDataResponse& record);

}  // namespace trelvik
