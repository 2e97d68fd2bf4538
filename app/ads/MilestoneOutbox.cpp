/*
 * Holds milestones in a list that is mirrored to storage and posts them to the backend until each
 * is delivered or refused for good. Send adds an entry and posts it; the answer comes back through
 * OnPosted, which either removes the entry or schedules another Post. Between these steps an entry
 * is named by its request id and looked up again, since the list may have changed while the post
 * was under way. Load has to come before the first Send: Save writes the whole list, so an earlier
 * Send would replace what the last run stored.
 */
#include "app/ads/MilestoneOutbox.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/backend/Server.h"
#include "app/backend/ServerEncryption.h"
#include "app/core/logging/ChannelLoggers.h"
#include "engine/scene/World.h"

namespace trelvik {

namespace {
// Serves log texts only, so a payload without a usable "name" gets a general word instead of an
// exception.
std::string Describe(const nlohmann::json& payload) {
    const auto name = payload.find("name");
    return name != payload.end() && name->is_string() ? name->get<std::string>() : std::string("milestone");
}
}  // namespace

double MilestoneOutbox::RetryDelay(int failedAttempts) {
    const int doublings = std::clamp(failedAttempts - 1, 0, 30);
    return std::min(kMaxRetrySeconds, kFirstRetrySeconds * std::pow(2.0, doublings));
}

// OnPosted asks this only about undelivered posts. For example 0, 302 and 503 are retried, while
// 400 and 404 are not.
bool MilestoneOutbox::IsWorthRetrying(int statusCode) {
    if (statusCode < 400 || statusCode >= 500) return true;  // no answer, or the server's own trouble
    return statusCode == 408 || statusCode == 429;
}

void MilestoneOutbox::Load() {
    if (_loaded) return;
    // Set before reading, so a failed read is not tried a second time.
    _loaded = true;
    try {
        _stored.Load("");
        const std::string& text = _stored.Value();
        if (text.empty()) return;
        const auto stored = nlohmann::json::parse(text);
        if (!stored.is_array()) throw std::invalid_argument("the stored outbox is not a list");
        // A missing "request_id" or "payload" throws and drops the whole list; a missing
        // "attempts" just counts as 0.
        for (const auto& item : stored) {
            Entry entry;
            entry.requestId = item.at("request_id").get<std::string>();
            entry.payload = item.at("payload");
            entry.attempts = item.value("attempts", 0);
            if (!entry.payload.is_object()) throw std::invalid_argument("a stored milestone is not an object");
            _entries.push_back(std::move(entry));
        }
    } catch (const std::exception& e) {
        // Nothing sensible can be sent from it; the rest of the app goes on.
        AdsLogger::Exception(e, LogSeverity::Error, "the stored milestone outbox could not be read; it is dropped");
        // Entries read before the bad one are already in the list and have to go too. Saving the
        // empty list then keeps the next start from failing on the same text.
        _entries.clear();
        Save();
        return;
    }
    AdsLogger::Log([count = _entries.size()] { return "Sending " + std::to_string(count) + " kept milestone(s) again."; },
                   LogSeverity::Info);
    // The ids are copied first: an answer that arrived during Post could remove an entry and break
    // a loop over the list itself.
    std::vector<std::string> ids;
    for (const auto& entry : _entries) ids.push_back(entry.requestId);
    for (const auto& id : ids) Post(id, nullptr);
}

void MilestoneOutbox::Send(const std::string& milestone, std::int32_t coins, FirstAttemptCallback onFirstAttempt) {
    auto* server = Server::Instance();
    if (!server) {
        AdsLogger::Log([] { return std::string("No backend client: the milestone is not sent."); },
                       LogSeverity::Error);
        if (onFirstAttempt) onFirstAttempt(false);
        return;
    }
    Entry entry;
    // Made once per milestone and kept in both the entry and the payload, so that repeated posts
    // carry the same id.
    entry.requestId = ServerEncryption::NewGuid();
    try {
        entry.payload = server->BuildMilestonePayload(milestone, coins, entry.requestId);
    } catch (const std::exception& e) {
        AdsLogger::Exception(e, LogSeverity::Error, "the milestone could not be written");
        if (onFirstAttempt) onFirstAttempt(false);
        return;
    }
    // Stored before it is posted, so a milestone survives if the app ends before the answer. The
    // list gets a copy; the local entry's id stays valid for the Post below.
    _entries.push_back(entry);
    Save();
    Post(entry.requestId, std::move(onFirstAttempt));
}

void MilestoneOutbox::Post(const std::string& requestId, FirstAttemptCallback onFirstAttempt) {
    Entry* entry = Find(requestId);
    auto* server = Server::Instance();
    // With no client the entry stays in the list and in storage, and no further retry is scheduled
    // from here.
    if (!entry || !server) {
        if (onFirstAttempt) onFirstAttempt(false);
        return;
    }
    auto owner = engine::RefTo(&_owner);
    server->SendMilestonePayload(entry->payload, [owner, this, requestId, onFirstAttempt = std::move(onFirstAttempt)](
                                                     const Server::MilestoneResult& result) mutable {
        // The answer may come after the owner is gone, so the owner is checked before anything is
        // reached through `this`.
        if (!owner.Get()) return;
        OnPosted(requestId, result.statusCode, result.delivered, std::move(onFirstAttempt));
    });
}

void MilestoneOutbox::OnPosted(const std::string& requestId, int statusCode, bool delivered,
                               FirstAttemptCallback onFirstAttempt) {
    Entry* entry = Find(requestId);
    if (!entry) {
        if (onFirstAttempt) onFirstAttempt(delivered);
        return;
    }
    // Read before the count goes up. A fresh Send has 0 attempts and may have a callback; an entry
    // from Load with 0 attempts has none and still counts as later.
    const bool later = entry->attempts > 0 || !onFirstAttempt;
    ++entry->attempts;
    // Copied now because Remove below destroys the entry and leaves the pointer dangling.
    const std::string name = Describe(entry->payload);
    if (delivered) {
        Remove(requestId);
        if (later) {
            AdsLogger::Log([name] { return "The kept " + name + " milestone went through."; }, LogSeverity::Info);
            if (_onLaterDelivery) _onLaterDelivery();
        }
    } else if (!IsWorthRetrying(statusCode)) {
        Remove(requestId);
        AdsLogger::Exception(std::runtime_error("the collector refused the " + name + " milestone with status " +
                                                std::to_string(statusCode)),
                             LogSeverity::Warning, "the milestone is given up");
    } else {
        const double delay = RetryDelay(entry->attempts);
        // Keeps the raised count across runs: an entry stored with 3 attempts that fails again
        // after a restart waits 40 s, not 5 s.
        Save();
        AdsLogger::Log(
            [name, delay] {
                return "The " + name + " milestone did not go through; sending it again in " +
                       std::to_string(static_cast<int>(delay)) + " s.";
            },
            LogSeverity::Warning);
        _owner.GetWorld().Routines().Delay(
            delay, [this, requestId] { Post(requestId, nullptr); }, &_owner);
    }
    // Runs last, when the list and the storage are settled, so the callback may itself call Send.
    if (onFirstAttempt) onFirstAttempt(delivered);
}

MilestoneOutbox::Entry* MilestoneOutbox::Find(const std::string& requestId) {
    auto it = std::find_if(_entries.begin(), _entries.end(),
                           [&](const Entry& entry) { return entry.requestId == requestId; });
    // The pointer goes into the vector and is valid only until an entry is added or removed.
    return it == _entries.end() ? nullptr : &*it;
}

void MilestoneOutbox::Remove(const std::string& requestId) {
    std::erase_if(_entries, [&](const Entry& entry) { return entry.requestId == requestId; });
    Save();
}

void MilestoneOutbox::Save() {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& entry : _entries)
        list.push_back({{"request_id", entry.requestId}, {"payload", entry.payload}, {"attempts", entry.attempts}});
    // An empty list is stored as an empty string, which Load takes as nothing to send.
    _stored.SetValue(_entries.empty() ? std::string() : list.dump());
}

}  // namespace trelvik
