#pragma once

// The development backend's stand-in of the support service's requests API:
// it checks a ticket's shape and keeps the tickets it took.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace devbackend {

class DevSupportTickets {
public:
    // Takes the body of POST /zendesk/<brand>/api/v2/requests.json; the new
    // ticket's id, or 0 with the reason when the body is not a ticket.
    long long Add(const std::string& brand, const nlohmann::json& body, std::string& error);
    // [{"id", "brand", "subject", "requester", "comment", "custom_fields": {"<id>": value}}].
    nlohmann::json Snapshot() const;

private:
    std::vector<nlohmann::json> tickets_;
    long long nextId_ = 1001;
};

}  // namespace devbackend
