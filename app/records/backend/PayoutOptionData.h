/*
 * Holds one sponsored cashout option as the backend sends it and presents it to the cashout
 * screens through the provider interface. The overrides map that interface onto stored members,
 * while VisitFields ties the members to their wire keys. Equality compares the written JSON, so
 * the same list decides what travels and what counts as equal.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/records/backend/PayoutProviderBase.h"
#include "app/records/backend/RecordJson.h"

namespace trelvik {

// A sponsored cashout option of the status answer ("payout_options").
struct PayoutOptionData : PayoutProviderBase {
    std::int32_t id = 0;
    std::string provider_name;
    std::string brand_url;
    std::string brand_name;
    bool is_tremendous = false;
    std::string reward_name;
    float min_value = 0.0f;
    std::string description;
    std::string short_description;
    std::string terms;
    std::string disclaimer;
    std::string redemption_instructions;
    std::string small_image_url;
    std::string large_image_url;
    std::string small_square_image_url;
    bool donation = false;
    bool require_paypal_login = false;
    std::optional<float> max_value;  // none: no upper limit given

    // The overrides return references into this record, so they must not be kept beyond its life.
    // An option without a large image gives an empty string here, with no fallback to the smaller
    // images.
    const std::string& ProviderLogoUrl() const override { return large_image_url; }
    const std::string& ProviderUrl() const override { return brand_url; }
    const std::string& BrandName() const override { return brand_name; }

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& v) {
        v("id", self.id);
        v("provider_name", self.provider_name);
        v("brand_url", self.brand_url);
        v("brand_name", self.brand_name);
        v("is_tremendous", self.is_tremendous);
        v("reward_name", self.reward_name);
        v("min_value", self.min_value);
        v("description", self.description);
        v("short_description", self.short_description);
        v("terms", self.terms);
        v("disclaimer", self.disclaimer);
        v("redemption_instructions", self.redemption_instructions);
        v("small_image_url", self.small_image_url);
        v("large_image_url", self.large_image_url);
        v("small_square_image_url", self.small_square_image_url);
        v("donation", self.donation);
        v("require_paypal_login", self.require_paypal_login);
        // An empty limit writes no key, while a limit of 0 is written and so stays distinct from
        // none.
        v("max_value", self.max_value);
    }

    // Member-wise equality (the provider base has no state of its own).
    friend bool operator==(const PayoutOptionData& a, const PayoutOptionData& b);
};

// Keep both functions in the record's namespace: the record_json templates call them unqualified
// and find them by argument-dependent lookup.
void to_json(nlohmann::json& j, const PayoutOptionData& record);
void from_json(const nlohmann::json& j, PayoutOptionData& record);

}  // namespace trelvik
