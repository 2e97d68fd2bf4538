/*
 * Keeps a device table and a bounded list of log uploads in memory, and gives them out as
 * tab-separated text or as JSON. Input is checked before anything is stored, so a refused body
 * leaves the earlier data in place.
 */
#include "tools/devbackend/DevGamesManager.h"

namespace devbackend {

bool DevGamesManager::SetRows(const nlohmann::json& body, std::string& error) {
    const auto rows = body.find("rows");
    if (rows == body.end() || !rows->is_array()) {
        error = "give \"rows\": a list of [device, OS, advertising id]";
        return false;
    }
    // Rows are collected apart from _rows, so a bad third row does not leave the first two behind.
    // An empty list is valid and clears the table.
    std::vector<std::array<std::string, 3>> parsed;
    for (const auto& row : *rows) {
        if (!row.is_array() || row.size() != 3) {
            error = "each row is [device, OS, advertising id]";
            return false;
        }
        std::array<std::string, 3> cells;
        for (std::size_t i = 0; i < 3; ++i) {
            if (!row[i].is_string()) {
                error = "each cell is a text";
                return false;
            }
            cells[i] = row[i].get<std::string>();
            // Sheet writes cells without quoting, so a tab or line break inside one would shift
            // columns or split the row.
            if (cells[i].find_first_of("\t\r\n") != std::string::npos) {
                error = "a cell holds no tab or line break";
                return false;
            }
        }
        parsed.push_back(std::move(cells));
    }
    _rows = std::move(parsed);
    return true;
}

std::string DevGamesManager::Sheet() const {
    std::string sheet = "Device\tOS\tIDFA";
    // The line break goes in front of a row, which leaves none at the end. With no rows the header
    // stands alone.
    for (const auto& row : _rows) sheet += "\r\n" + row[0] + "\t" + row[1] + "\t" + row[2];
    return sheet;
}

bool DevGamesManager::AddLogs(const nlohmann::json& body, std::string& error) {
    for (const char* member : {"bundle_id", "version", "session_id", "idfa", "commit_hash", "logs"}) {
        const auto it = body.find(member);
        if (it == body.end() || !it->is_string()) {
            error = std::string("\"") + member + "\" is missing or not a text";
            return false;
        }
    }
    // The body is stored as it came, including members beyond the six checked. The 101st upload
    // pushes out the oldest, at the front.
    _logs.push_back(body);
    if (_logs.size() > kMaxKeptLogs) _logs.erase(_logs.begin());
    return true;
}

nlohmann::json DevGamesManager::Snapshot() const {
    // Starting from an explicit array makes an empty table appear as [] rather than null.
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& row : _rows) rows.push_back(row);
    return {{"qa_devices", rows}, {"logs", _logs}};
}

}  // namespace devbackend
