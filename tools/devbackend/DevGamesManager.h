#pragma once

#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace devbackend {

// The games-manager backend's test-device sheet and log intake.
class DevGamesManager {
public:
    static constexpr std::size_t kMaxKeptLogs = 100;

    // The rows of the sheet (device, OS, advertising id), as a control route
    // sets them: {"rows":[["Pixel","Android 14","<idfa>"]]}. False with the
    // reason for anything else.
    bool SetRows(const nlohmann::json& body, std::string& error);
    // Tab-separated, CR LF between lines, a header line first, no line break
    // at the end.
    std::string Sheet() const;

    // A log upload: an object of the six text members of the app's LogsData.
    // False with the reason otherwise; the newest kMaxKeptLogs are kept.
    bool AddLogs(const nlohmann::json& body, std::string& error);
    // {"qa_devices":[[...]], "logs":[{...}]}.
    nlohmann::json Snapshot() const;

private:
    std::vector<std::array<std::string, 3>> _rows;
    std::vector<nlohmann::json> _logs;
};

}  // namespace devbackend
