/*
 * Converts the support settings to and from JSON and picks the ticket reasons for a language,
 * falling back to English.
 */
#include "app/records/remoteconfig/SupportData.h"

namespace trelvik {

std::vector<ReasonData> SupportData::GetReasons(const std::string& currentLanguage) const {
    // Keys were normalised when the map was read, so the requested name is normalised too;
    // "Hugarian" then finds the "Hungarian" entry.
    auto current = reasons.find(RecordJson::NormaliseLanguageName(currentLanguage));
    // A language present with an empty list counts as having no reasons and falls through to
    // English.
    if (current != reasons.end() && !current->second.empty()) return current->second;
    auto english = reasons.find(kFallbackLanguage);
    if (english != reasons.end()) return english->second;
    return {};
}

void from_json(const nlohmann::json& j, ReasonData& record) {
    RecordJson::RequireObject(j, "ReasonData");
    ReasonData r;
    RecordJson::Member(j, "key", r.key);
    RecordJson::Member(j, "text", r.text);
    record = std::move(r);
}

void to_json(nlohmann::json& j, const ReasonData& r) {
    j = nlohmann::json{
        {"key", r.key},
        {"text", r.text},
    };
}

void from_json(const nlohmann::json& j, SupportData& record) {
    RecordJson::RequireObject(j, "SupportData");
    SupportData r;
    RecordJson::Member(j, "active", r.active);
    // A null under the first spelling does not win: with "zendeskBrand" null and "zendesk_brand"
    // set to "x", the result is "x".
    RecordJson::MemberEither(j, "zendeskBrand", "zendesk_brand", r.zendeskBrand);
    // LanguageMember corrects language names; plain Member would keep a misspelt key that
    // GetReasons never looks up.
    RecordJson::LanguageMember(j, "reasons", r.reasons);
    RecordJson::Member(j, "facetec_reason_key", r.facetec_reason_key);
    RecordJson::MemberEither(j, "supportVerificationFails", "support_verification_fails", r.supportVerificationFails);
    RecordJson::MemberEither(j, "supportProfile", "support_profile", r.supportProfile);
    record = std::move(r);
}

void to_json(nlohmann::json& j, const SupportData& r) {
    j = nlohmann::json{
        {"active", r.active},
        {"zendeskBrand", r.zendeskBrand},
        {"reasons", r.reasons},
        {"facetec_reason_key", r.facetec_reason_key},
        {"supportVerificationFails", r.supportVerificationFails},
        {"supportProfile", r.supportProfile},
    };
}

}  // namespace trelvik
