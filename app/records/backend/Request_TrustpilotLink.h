#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "app/records/backend/RecordJson.h"

namespace trelvik {

// Body of "/trustpilot_review_invitation": who is invited to review the app.
struct Request_TrustpilotLink {
    std::string email;
    std::string name;
    std::string locale;        // "en-US" when the caller has none
    std::string reference_id;  // the service's user id

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& v) {
        v("email", self.email);
        v("name", self.name);
        v("locale", self.locale);
        v("reference_id", self.reference_id);
    }

    bool operator==(const Request_TrustpilotLink&) const = default;
};

// Its answer: the invitation link.
struct Response_TrustpilotLink {
    std::string url;

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& v) {
        v("url", self.url);
    }

    bool operator==(const Response_TrustpilotLink&) const = default;
};

void to_json(nlohmann::json& j, const Request_TrustpilotLink& record);
void from_json(const nlohmann::json& j, Request_TrustpilotLink& record);
void to_json(nlohmann::json& j, const Response_TrustpilotLink& record);
void from_json(const nlohmann::json& j, Response_TrustpilotLink& record);

}  // namespace trelvik
