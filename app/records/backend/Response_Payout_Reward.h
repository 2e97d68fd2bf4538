#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/records/backend/BackendEnums.h"
#include "app/records/backend/RecordJson.h"

namespace trelvik {

// One credential of a payout reward: a redemption link (type "url") or a code
// (type "text"). The member names travel in camel case as the provider sends them.
struct Response_Payout_Reward_Credential {
    std::string label;
    std::string value;
    std::string type;
    std::string credentialType;

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& v) {
        v("label", self.label);
        v("value", self.value);
        v("type", self.type);
        v("credentialType", self.credentialType);
    }

    bool operator==(const Response_Payout_Reward_Credential&) const = default;
};

// The reward of a sponsored payout.
struct Response_Payout_Reward {
    std::vector<Response_Payout_Reward_Credential> credentialList;
    std::string redemptionInstructions;

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& v) {
        v("credentialList", self.credentialList);
        v("redemptionInstructions", self.redemptionInstructions);
    }

    bool operator==(const Response_Payout_Reward&) const = default;
};

// The reward of a voucher payout: a code or a link to redeem.
struct Response_Payout_Voucher_Reward {
    RedeemType redeem_type = RedeemType::Code;
    std::string redeem_url;
    std::string redeem_code;

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& v) {
        v("redeem_type", self.redeem_type);
        v("redeem_url", self.redeem_url);
        v("redeem_code", self.redeem_code);
    }

    bool operator==(const Response_Payout_Voucher_Reward&) const = default;
};

void to_json(nlohmann::json& j, const Response_Payout_Reward_Credential& record);
void from_json(const nlohmann::json& j, Response_Payout_Reward_Credential& record);
void to_json(nlohmann::json& j, const Response_Payout_Reward& record);
void from_json(const nlohmann::json& j, Response_Payout_Reward& record);
void to_json(nlohmann::json& j, const Response_Payout_Voucher_Reward& record);
void from_json(const nlohmann::json& j, Response_Payout_Voucher_Reward& record);

}  // namespace trelvik
