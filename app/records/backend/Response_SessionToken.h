#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "app/records/backend/RecordJson.h"

namespace trelvik {

// The answer of "/user/facetec/session_token": the token a face-verification
// session starts with. A secret: it is never logged.
struct Response_SessionToken {
    std::string session_token;

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& v) {
        v("session_token", self.session_token);
    }

    bool operator==(const Response_SessionToken&) const = default;
};

void to_json(nlohmann::json& j, const Response_SessionToken& record);
void from_json(const nlohmann::json& j, Response_SessionToken& record);

}  // namespace trelvik
