#pragma once

// A failure the development backend is told to produce for the next request(s)
// to a path, whatever its scenario says.

#include <chrono>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace devbackend {

struct DevFailure {
    // Answer with this HTTP status instead of handling the request.
    std::optional<int> status;
    // The body of that answer; none: {"error":"server_error"} (5xx) or
    // {"error":"forced_failure"}. A given body is sealed under the request's
    // session key when the request brought one, unless `plain`.
    std::optional<nlohmann::json> answer;
    bool plain = false;
    // Answer with this HTML page (text/html) instead, as a proxy or a broken
    // server may; the status is 200 unless given.
    std::optional<std::string> html;
    // Lose the connection before the answer is complete.
    bool drop = false;
    // Wait this long first; alone, the request is then handled as usual.
    std::chrono::milliseconds delay{0};

    static DevFailure Status(int status, std::optional<nlohmann::json> answer = std::nullopt);
    static DevFailure Dropped();
    static DevFailure Delayed(std::chrono::milliseconds delay);

    // From the control route's JSON: {"status": 500, "answer": {...}, "plain": true,
    // "html": "<html>...", "drop": true, "delay": 2.5}. None, with the reason, when it is malformed.
    static std::optional<DevFailure> FromJson(const nlohmann::json& j, std::string& error);
};

}  // namespace devbackend
