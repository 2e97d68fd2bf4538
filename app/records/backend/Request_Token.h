#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "app/records/backend/RecordJson.h"

namespace trelvik {

// Body of "/user/push_token".
struct Request_Token {
    std::string token;

    template <class Self, class Visitor>
    static void VisitFields(Self& self, Visitor& v) {
        v("token", self.token);
    }

    bool operator==(const Request_Token&) const = default;
};

void to_json(nlohmann::json& j, const Request_Token& record);
void from_json(const nlohmann::json& j, Request_Token& record);

}  // namespace trelvik
