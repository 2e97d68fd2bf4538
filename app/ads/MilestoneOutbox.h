#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/core/storage/StoredItems.h"
#include "engine/scene/Component.h"

namespace trelvik {

// The ad milestones that the collector has not taken yet. A milestone is the
// only message that makes the backend credit a watched ad, so it is kept
// (stored, encrypted) until the collector answers 2xx, and sent again with
// the identical payload (the same "request_id", which the backend applies
// once) after a growing delay with a cap. A definitive refusal (a 4xx other
// than 408 and 429: an expired or malformed record) ends it with a
// non-fatal report, since the identical payload would be refused forever.
// The delays belong to the owner and die with it.
class MilestoneOutbox {
public:
    static constexpr double kFirstRetrySeconds = 5;
    static constexpr double kMaxRetrySeconds = 300;
    static constexpr const char* kStoredKey = "storedMilestoneOutbox";

    // Runs after a post's outcome is known.
    using FirstAttemptCallback = std::function<void(bool delivered)>;

    explicit MilestoneOutbox(engine::Component& owner) : _owner(owner) {}

    // Reads what an earlier run left and sends it again. Once per owner.
    void Load();
    // Keeps the milestone and posts it; `onFirstAttempt` runs after this first
    // post, whatever its outcome.
    void Send(const std::string& milestone, std::int32_t coins, FirstAttemptCallback onFirstAttempt);
    // Runs when a post after the first one is taken.
    void SetOnLaterDelivery(std::function<void()> callback) { _onLaterDelivery = std::move(callback); }

    std::size_t Size() const { return _entries.size(); }
    // The wait after `failedAttempts` failed posts (at least 1).
    static double RetryDelay(int failedAttempts);
    // Whether a post that ended so may succeed when sent again unchanged.
    static bool IsWorthRetrying(int statusCode);

private:
    struct Entry {
        std::string requestId;
        nlohmann::json payload;
        int attempts = 0;
    };

    void Post(const std::string& requestId, FirstAttemptCallback onFirstAttempt);
    void OnPosted(const std::string& requestId, int statusCode, bool delivered, FirstAttemptCallback onFirstAttempt);
    Entry* Find(const std::string& requestId);
    void Remove(const std::string& requestId);
    void Save();

    engine::Component& _owner;
    std::vector<Entry> _entries;
    StoredString _stored{kStoredKey};
    bool _loaded = false;
    std::function<void()> _onLaterDelivery;
};

}  // namespace trelvik
