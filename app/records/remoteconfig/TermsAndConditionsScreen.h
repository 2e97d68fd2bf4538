#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace trelvik {

// The texts of one terms-and-conditions screen.
struct TermsAndConditionsItem {
    std::string title;
    std::string gdpr_info;
    std::string non_gdpr_info;
    std::string accept_button;
    std::string decline_button;

    bool operator==(const TermsAndConditionsItem&) const = default;
};

// The terms-and-conditions texts of one language ("terms_and_conditions_texts" is an
// object from language name to this record). An absent screen reads as empty texts.
struct TermsAndConditionsScreen {
    TermsAndConditionsItem main_screen;
    TermsAndConditionsItem confirm_denial_screen;

    bool operator==(const TermsAndConditionsScreen&) const = default;
};

void from_json(const nlohmann::json& j, TermsAndConditionsItem& record);
void to_json(nlohmann::json& j, const TermsAndConditionsItem& record);
void from_json(const nlohmann::json& j, TermsAndConditionsScreen& record);
void to_json(nlohmann::json& j, const TermsAndConditionsScreen& record);

}  // namespace trelvik
