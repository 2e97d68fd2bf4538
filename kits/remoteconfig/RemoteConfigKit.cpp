/*
 * Turns fetch statuses and failure reasons into fixed lower-case words.
 */
#include "kits/remoteconfig/RemoteConfigKit.h"

namespace kits {

const char* ToString(LastFetchStatus status) {
    switch (status) {
        case LastFetchStatus::Success: return "success";
        case LastFetchStatus::Failure: return "failure";
        case LastFetchStatus::Pending: return "pending";
    }
    // Reached only by a value outside the named members, such as one made by a cast; it then reads
    // as not completed.
    return "pending";
}

const char* ToString(FetchFailureReason reason) {
    switch (reason) {
        case FetchFailureReason::Invalid: return "invalid";
        case FetchFailureReason::Throttled: return "throttled";
        case FetchFailureReason::Error: return "error";
    }
    return "error";
}

}  // namespace kits
