#pragma once

// The scenarios of the development backend: how it answers, for everyone or for
// one user. Each has a command-line name ("normal", "banned", ...).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devbackend {

enum class Scenario {
    Normal,              // "not_banned"
    Banned,              // "banned", no reason, no VPN expiry: the ban screen
    BannedRollingLimit,  // "banned" with "rolling_accounts_limit" and a limit of 3
    VpnBan,              // "banned" with a VPN ban that ends in an hour: no ban screen
    Restricted,          // "restricted"
    AdFallback,          // "use_ad_fallback"
    Region,              // the status request answers 422 {"error":"not_supported_country"}, plain
    RegionSealed,        // the same answer sealed under the request's session key
    ServerError,         // every request answers 500
    Drop,                // every request loses its connection before the answer is complete
    Slow,                // every request is answered only after the slow-answer delay
    Ping,                // status answers ask for the ping ("ping_required")
    Gdpr,                // status answers carry a pending GDPR request
};

std::string_view ScenarioName(Scenario scenario);
std::optional<Scenario> ParseScenario(std::string_view name);
// Every scenario, in declaration order.
const std::vector<Scenario>& AllScenarios();
// "normal, banned, ..." for help texts.
std::string ScenarioNameList();

}  // namespace devbackend
