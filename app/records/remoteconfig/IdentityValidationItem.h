#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace trelvik {

// The identity-verification texts of one language ("identity_validation_texts" is an
// object from language name to this record).
struct IdentityValidationItem {
    std::string title;
    std::string info;
    std::string accept_button;
    std::string decline_button;

    bool operator==(const IdentityValidationItem&) const = default;
};

void from_json(const nlohmann::json& j, IdentityValidationItem& record);
void to_json(nlohmann::json& j, const IdentityValidationItem& record);

}  // namespace trelvik
