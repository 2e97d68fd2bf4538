#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kits/remoteconfig/RemoteConfigValue.h"

namespace kits {

// How the most recent fetch went.
enum class LastFetchStatus {
    Success,
    Failure,
    Pending,  // no fetch has completed yet
};

// Why the most recent fetch failed.
enum class FetchFailureReason {
    Invalid,    // no reason known (no fetch has failed yet)
    Throttled,  // the service refused: too many fetches
    Error,      // any other failure (no connection, server error, ...)
};

// The lower-case member name ("success", "throttled", ...).
const char* ToString(LastFetchStatus status);
const char* ToString(FetchFailureReason reason);

struct RemoteConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
};

// How an asynchronous operation of the service ended.
struct RemoteConfigTaskResult {
    bool succeeded = true;
    std::string error;  // why it failed; empty on success
};

// The remote-configuration service. A fetch brings the service's current
// configuration to the device; activation makes the fetched configuration the
// one that GetValue reads. Completions are called on the main thread, never
// from inside the call that started the operation.
class RemoteConfigKit {
public:
    using Completion = std::function<void(const RemoteConfigTaskResult&)>;

    virtual ~RemoteConfigKit() = default;

    // Fetches; a configuration fetched less than cacheExpirationSeconds ago may
    // be used instead (zero: never).
    virtual void FetchAsync(double cacheExpirationSeconds, Completion done) = 0;
    virtual void ActivateAsync(Completion done) = 0;

    // The active value of the key; an absent key gives an empty text with the
    // source Static.
    virtual RemoteConfigValue GetValue(const std::string& key) = 0;
    // The active keys that begin with the prefix, in ascending order.
    virtual std::vector<std::string> GetKeysByPrefix(const std::string& prefix) = 0;
    virtual RemoteConfigInfo Info() const = 0;
};

}  // namespace kits
