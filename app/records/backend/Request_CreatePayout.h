#pragma once

// The bodies of "/user/payouts/create": a sponsored payout (with or without age
// and gender) and a voucher payout. Each carries the cashout id of the current
// cashout attempt.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "app/records/backend/RecordJson.h"

namespace trelvik {

struct Request_CreatePayoutBase {
    std::int32_t cashout_id = 0;

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& v) {
        v("cashout_id", self.cashout_id);
    }

    bool operator==(const Request_CreatePayoutBase&) const = default;
};

struct Request_CreatePayoutSponsoredBase : Request_CreatePayoutBase {
    std::int32_t payout_option_id = 0;

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& v) {
        Request_CreatePayoutBase::VisitFields(self, v);
        v("payout_option_id", self.payout_option_id);
    }

    bool operator==(const Request_CreatePayoutSponsoredBase&) const = default;
};

struct Request_CreatePayout : Request_CreatePayoutSponsoredBase {
    std::string email;
    std::string full_address;
    std::string full_name;

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& v) {
        Request_CreatePayoutSponsoredBase::VisitFields(self, v);
        v("email", self.email);
        v("full_address", self.full_address);
        v("full_name", self.full_name);
    }

    bool operator==(const Request_CreatePayout&) const = default;
};

struct Request_CreatePayoutAgeGender : Request_CreatePayout {
    std::int32_t age = 0;
    std::string gender;

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& v) {
        Request_CreatePayout::VisitFields(self, v);
        v("age", self.age);
        v("gender", self.gender);
    }

    bool operator==(const Request_CreatePayoutAgeGender&) const = default;
};

struct Request_CreatePayoutVoucher : Request_CreatePayoutBase {
    std::int32_t voucher_payout_option_id = 0;

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& v) {
        Request_CreatePayoutBase::VisitFields(self, v);
        v("voucher_payout_option_id", self.voucher_payout_option_id);
    }

    bool operator==(const Request_CreatePayoutVoucher&) const = default;
};

void to_json(nlohmann::json& j, const Request_CreatePayoutBase& record);
void from_json(const nlohmann::json& j, Request_CreatePayoutBase& record);
void to_json(nlohmann::json& j, const Request_CreatePayoutSponsoredBase& record);
void from_json(const nlohmann::json& j, Request_CreatePayoutSponsoredBase& record);
void to_json(nlohmann::json& j, const Request_CreatePayout& record);
void from_json(const nlohmann::json& j, Request_CreatePayout& record);
void to_json(nlohmann::json& j, const Request_CreatePayoutAgeGender& record);
void from_json(const nlohmann::json& j, Request_CreatePayoutAgeGender& record);
void to_json(nlohmann::json& j, const Request_CreatePayoutVoucher& record);
void from_json(const nlohmann::json& j, Request_CreatePayoutVoucher& record);

}  // namespace trelvik
