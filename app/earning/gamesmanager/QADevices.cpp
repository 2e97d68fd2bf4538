/*
 * Downloads a sheet of test devices and decides whether the given advertising id is on it.
 * Initialize sends the request, and its callback hands the body, or an empty text after a failed
 * fetch, to Decide, which runs Parse and sets the flags. A malformed sheet leaves the object not
 * completed, while an empty text completes it; the callback goes on to `done` in both cases.
 */
#include "app/earning/gamesmanager/QADevices.h"

#include <algorithm>
#include <random>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "app/core/logging/ChannelLoggers.h"
#include "app/earning/gamesmanager/GamesManagerSystem.h"

namespace trelvik {

namespace {

// The parts are views into `text`, so its storage must outlive them. The result has at least one
// part, and separators at the end or side by side give empty ones: "a\r\n" split at CR LF gives
// "a" and "".
std::vector<std::string_view> Split(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}

}  // namespace

std::optional<std::vector<QADevice>> QADevices::Parse(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const auto lines = Split(text, "\r\n");
    std::vector<QADevice> devices;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const auto columns = Split(lines[i], "\t");
        if (columns.size() < 3)
            throw std::invalid_argument("line " + std::to_string(i + 1) + " of the test-device sheet has " +
                                        std::to_string(columns.size()) + " columns");
        // Copies the columns, which only view the caller's text. Columns after the third are
        // ignored.
        devices.push_back(QADevice{std::string(columns[0]), std::string(columns[1]), std::string(columns[2])});
    }
    return devices;
}

void QADevices::Decide(const std::string& text, const std::string& idfa) {
    std::optional<std::vector<QADevice>> devices;
    try {
        devices = Parse(text);
    } catch (const std::exception& e) {
        GamesManagerLogger::Exception(e, LogSeverity::Error,
                                      std::string("Failed to retrieve QA devices list. System could not be initialized"));
        // Leaves both flags as they were, so IsCompleted() does not turn true for a sheet that
        // failed to parse.
        return;
    }
    if (devices) {
        GamesManagerLogger::Log([list = *devices] { return "GamesManagerSystem - Devices: " + nlohmann::json(list).dump(); });
        // Asks IsListed about one device at a time, so the matching rule stays in
        // GamesManagerSystem and the iterator still tells which device matched.
        const auto match = std::find_if(devices->begin(), devices->end(), [&idfa](const QADevice& device) {
            return GamesManagerSystem::IsListed({device}, idfa);
        });
        _isQADevice = match != devices->end();
        const std::string verdict =
            _isQADevice ? "This is QA device " + match->Device + " : " + match->OS : std::string("This is not QA device");
        GamesManagerLogger::Log([verdict] { return "QA Devices initialized. " + verdict; });
    }
    // Also reached for an empty text, where _isQADevice keeps its previous value.
    _isCompleted = true;
}

void QADevices::Initialize(GamesManagerSystem& system, const std::string& url, const std::string& idfa,
                           std::function<void()> done) {
    static thread_local std::mt19937 random{std::random_device{}()};
    // The number is joined with "&", so the url must already carry a query part.
    const std::string address = url + "&randomint=" + std::to_string(std::uniform_int_distribution<int>(0, 9999)(random));
    engine::HttpRequest request(engine::HttpMethod::Get, address);
    request.AddHeader("Content-Type", "application/json");
    request.SetTimeout(kFetchTimeoutSeconds);
    // The callback holds a bare `this`, so this object must live until the answer arrives; the id
    // and `done` are kept inside the callback.
    system.Send(std::move(request),
                   [this, idfa, done = std::move(done)](const engine::HttpResponse& response) {
                       std::string text;
                       if (response.IsSuccess()) {
                           text = response.BodyText();
                       } else {
                           GamesManagerLogger::Log(
                               [result = std::string(engine::HttpResultName(response.error)), error = response.errorText] {
                                   return "Failed to fetch QA devices list with status " + result + " and error " + error;
                               },
                               LogSeverity::Error);
                       }
                       Decide(text, idfa);
                       done();
                   });
}

}  // namespace trelvik
