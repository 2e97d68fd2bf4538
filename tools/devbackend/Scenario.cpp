/*
 * Ties each scenario to its command-line name through one table, which both lookups, the scenario
 * list and the help text walk from top to bottom. A scenario can be named, parsed, listed and
 * shown in help only if it has a row there.
 */
#include "tools/devbackend/Scenario.h"

#include <array>
#include <utility>

namespace devbackend {

namespace {

// The rows follow the enum's declaration order, which AllScenarios passes on. The count is written
// by hand: raised without a new row, it would leave a last entry of Normal with an empty name, and
// ParseScenario would then accept an empty word.
constexpr std::array<std::pair<Scenario, std::string_view>, 13> kNames = {{
    {Scenario::Normal, "normal"},
    {Scenario::Banned, "banned"},
    {Scenario::BannedRollingLimit, "banned-rolling-limit"},
    {Scenario::VpnBan, "vpn-ban"},
    {Scenario::Restricted, "restricted"},
    {Scenario::AdFallback, "ad-fallback"},
    {Scenario::Region, "region"},
    {Scenario::RegionSealed, "region-sealed"},
    {Scenario::ServerError, "server-error"},
    {Scenario::Drop, "drop"},
    {Scenario::Slow, "slow"},
    {Scenario::Ping, "ping"},
    {Scenario::Gdpr, "gdpr"},
}};

}  // namespace

std::string_view ScenarioName(Scenario scenario) {
    for (const auto& [value, name] : kNames) {
        if (value == scenario) {
            return name;
        }
    }
    // Reached only by a value without a row.
    return "normal";
}

std::optional<Scenario> ParseScenario(std::string_view name) {
    for (const auto& [value, text] : kNames) {
        if (text == name) {
            return value;
        }
    }
    return std::nullopt;
}

const std::vector<Scenario>& AllScenarios() {
    static const std::vector<Scenario> all = [] {
        std::vector<Scenario> result;
        for (const auto& entry : kNames) {
            result.push_back(entry.first);
        }
        return result;
    }();
    return all;
}

std::string ScenarioNameList() {
    std::string list;
    for (const auto& entry : kNames) {
        if (!list.empty()) {
            list += ", ";
        }
        list += entry.second;
    }
    return list;
}

}  // namespace devbackend
