#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/records/remoteconfig/RecordJson.h"

namespace trelvik {

// One reason a user can pick for a support ticket.
struct ReasonData {
    std::string key;
    std::string text;

    bool operator==(const ReasonData&) const = default;
};

// "support_data": support tickets and their reasons.
// Three members travel under two spellings ("zendeskBrand" / "zendesk_brand",
// "supportVerificationFails" / "support_verification_fails", "supportProfile" /
// "support_profile"); both are read, the camel-case one wins when both are present,
// and the camel-case one is written.
struct SupportData {
    bool active = false;
    std::string zendeskBrand;
    LanguageMap<std::vector<ReasonData>> reasons;  // keyed by language name
    std::string facetec_reason_key;
    int supportVerificationFails = 0;
    bool supportProfile = false;

    static constexpr const char* kFallbackLanguage = "English";

    // The reasons of `currentLanguage` (a language name); when it has none, the
    // English ones; when English has none either, an empty list.
    std::vector<ReasonData> GetReasons(const std::string& currentLanguage) const;

    bool operator==(const SupportData&) const = default;
};

void from_json(const nlohmann::json& j, ReasonData& record);
void to_json(nlohmann::json& j, const ReasonData& record);
void from_json(const nlohmann::json& j, SupportData& record);
void to_json(nlohmann::json& j, const SupportData& record);

}  // namespace trelvik
