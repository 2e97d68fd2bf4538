/*
 * Converts the terms-and-conditions texts to and from JSON, the screen record delegating each of
 * its two screens to the item functions.
 */
#include "app/records/remoteconfig/TermsAndConditionsScreen.h"

#include "app/records/remoteconfig/RecordJson.h"

namespace trelvik {

void from_json(const nlohmann::json& j, TermsAndConditionsItem& record) {
    // Needed because a member lookup on a non-object finds nothing, so an array would otherwise
    // read as a record of empty texts.
    RecordJson::RequireObject(j, "TermsAndConditionsItem");
    TermsAndConditionsItem r;
    RecordJson::Member(j, "title", r.title);
    RecordJson::Member(j, "gdpr_info", r.gdpr_info);
    RecordJson::Member(j, "non_gdpr_info", r.non_gdpr_info);
    RecordJson::Member(j, "accept_button", r.accept_button);
    RecordJson::Member(j, "decline_button", r.decline_button);
    record = std::move(r);
}

void to_json(nlohmann::json& j, const TermsAndConditionsItem& r) {
    j = nlohmann::json{
        {"title", r.title},
        {"gdpr_info", r.gdpr_info},
        {"non_gdpr_info", r.non_gdpr_info},
        {"accept_button", r.accept_button},
        {"decline_button", r.decline_button},
    };
}

void from_json(const nlohmann::json& j, TermsAndConditionsScreen& record) {
    RecordJson::RequireObject(j, "TermsAndConditionsScreen");
    TermsAndConditionsScreen r;
    // Reaches the item's from_json above, and a fault inside gains the member name, as in
    // "main_screen.title: expected string, got number". The local r is then discarded and the
    // caller's record stays unchanged.
    RecordJson::Member(j, "main_screen", r.main_screen);
    RecordJson::Member(j, "confirm_denial_screen", r.confirm_denial_screen);
    record = std::move(r);
}

void to_json(nlohmann::json& j, const TermsAndConditionsScreen& r) {
    j = nlohmann::json{
        {"main_screen", r.main_screen},
        {"confirm_denial_screen", r.confirm_denial_screen},
    };
}

}  // namespace trelvik
