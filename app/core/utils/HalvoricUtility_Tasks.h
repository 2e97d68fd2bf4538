#pragma once

#include <functional>
#include <string>

#include "engine/routines/CancellationToken.h"
#include "engine/routines/Routine.h"

namespace trelvik {

// Runs an asynchronous task that reports success as a flag, with retries,
// a time-out and cancellation.
struct HalvoricUtility_Tasks {
    // Time-outs in seconds.
    enum TaskTimeout : int {
        ConnectivityCheck = 5,
        LoadingScreen = 10,
        Infinite = 2147483647,  // no limit
    };

    enum class RetrySetting {
        None,                    // one attempt
        WithIncreasingTimeouts,  // again after 1, 3, 5, 10 and then every 30 seconds
    };

    // One attempt: starts the work and calls `done` once with its success.
    // A `done` that comes after the run has ended is ignored.
    using TaskFunction = std::function<void(std::function<void(bool success)> done)>;

    // The waits between attempts, in seconds; the last repeats.
    static constexpr int RetryWaits[] = {1, 3, 5, 10, 30};

    // Runs `fn` (repeatedly with WithIncreasingTimeouts, until it succeeds)
    // for at most `timeoutSeconds` of game time (Infinite: no limit; zero or
    // less: the run ends at the first frame check) or until the cancellation
    // is requested, whichever comes first. Before each attempt it logs
    // "Attempting <name>..." on the utilities channel, after a failed one
    // "<name> failed, retrying after <n> seconds..." (an empty name is
    // "Unknown"). When it ends, onFinished (when set) gets true for a
    // successful attempt and false for a failed single attempt, a time-out or
    // a cancellation.
    static engine::Routine RunTask(TaskFunction fn, int timeoutSeconds, RetrySetting retrySetting,
                                   std::string taskName, engine::CancellationToken cancellationToken = {},
                                   std::function<void(bool success)> onFinished = {});
};

}  // namespace trelvik
