#pragma once

// The development backend's defence against replayed requests. A
// state-changing request is let in only when its "request_timestamp" lies
// within kWindow of the backend's clock, either side; the id and answer of
// every one let in are kept for as long as a request with the same time stamp
// would still be let in, so a request sent again inside the window is answered
// as the first time and changes nothing, and one sent again later is refused
// by its time stamp. Nothing is forgotten early: the memory is bounded by the
// requests of one window, not by a count. Not thread-safe: the backend holds
// its lock around every use.

#include <chrono>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/devbackend/DevService.h"

namespace devbackend {

class DevReplayGuard {
public:
    static constexpr std::chrono::minutes kWindow{10};

    // Whether a request stamped `sent` is let in at `now`.
    static bool IsFresh(TimePoint sent, TimePoint now);

    // The answer given to the request id; null when it was not seen.
    const DevAnswer* Find(const std::string& requestId) const;
    void Remember(const std::string& requestId, TimePoint sent, DevAnswer answer);
    // Drops the ids whose time stamp has left the window at `now`.
    void ForgetStale(TimePoint now);
    std::size_t Size() const { return _entries.size(); }

    // [{"id", "sent", "answer": {"status", "body", "seal"}}, ...] for the state file.
    nlohmann::json ToJson() const;
    // Throws std::exception (std::invalid_argument or a JSON error) when malformed.
    void FromJson(const nlohmann::json& requests);

private:
    struct Entry {
        TimePoint sent;
        DevAnswer answer;
    };
    std::map<std::string, Entry> _entries;
    std::multimap<TimePoint, std::string> _bySent;
};

}  // namespace devbackend
