/*
 * Remembers answers by request id and discards them by time stamp. _entries holds the answers and
 * _bySent orders the same ids by time, so Remember and ForgetStale must change both together.
 */
#include "tools/devbackend/DevReplayGuard.h"

#include <stdexcept>

#include "app/core/utils/TimeStamp.h"

namespace devbackend {

// Both edges count as fresh: a request stamped 12:00 is let in from 11:50 up to and including
// 12:10.
bool DevReplayGuard::IsFresh(TimePoint sent, TimePoint now) { return std::chrono::abs(sent - now) <= kWindow; }

const DevAnswer* DevReplayGuard::Find(const std::string& requestId) const {
    auto it = _entries.find(requestId);
    return it == _entries.end() ? nullptr : &it->second.answer;
}

void DevReplayGuard::Remember(const std::string& requestId, TimePoint sent, DevAnswer answer) {
    // A repeated id keeps its first answer and time. A second row in _bySent could otherwise
    // remove the entry at the wrong moment.
    if (_entries.emplace(requestId, Entry{sent, std::move(answer)}).second) {
        _bySent.emplace(sent, requestId);
    }
}

void DevReplayGuard::ForgetStale(TimePoint now) {
    const TimePoint oldest = now - kWindow;
    // lower_bound keeps a stamp exactly at the edge, matching IsFresh: at 12:10:00 an entry of
    // 12:00:00 stays and one of 11:59:59 goes.
    auto end = _bySent.lower_bound(oldest);
    for (auto it = _bySent.begin(); it != end; ++it) {
        _entries.erase(it->second);
    }
    _bySent.erase(_bySent.begin(), end);
}

nlohmann::json DevReplayGuard::ToJson() const {
    nlohmann::json requests = nlohmann::json::array();
    for (const auto& [id, entry] : _entries) {
        requests.push_back({{"id", id},
                            {"sent", trelvik::TimeStamp::FormatRoundTrip(entry.sent)},
                            {"answer",
                             {{"status", entry.answer.status}, {"body", entry.answer.body}, {"seal", entry.answer.seal}}}});
    }
    return requests;
}

void DevReplayGuard::FromJson(const nlohmann::json& requests) {
    if (!requests.is_array()) {
        throw std::invalid_argument("the remembered requests are not an array");
    }
    // Loading into a separate guard means a malformed entry throws before the current memory is
    // touched. Going through Remember rebuilds _bySent, which is not saved.
    DevReplayGuard loaded;
    for (const auto& entry : requests) {
        const auto& answer = entry.at("answer");
        loaded.Remember(entry.at("id").get<std::string>(),
                        trelvik::TimeStamp::ParseUtc(entry.at("sent").get<std::string>()),
                        DevAnswer{answer.at("status").get<int>(), answer.at("body"), answer.at("seal").get<bool>()});
    }
    *this = std::move(loaded);
}

}  // namespace devbackend
