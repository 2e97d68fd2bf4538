#include "app/core/utils/HalvoricUtility_Tasks.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <utility>

#include "app/core/logging/ChannelLoggers.h"
#include "engine/routines/Scheduler.h"

namespace trelvik {

namespace {

struct Attempt {
    bool done = false;
    bool success = false;
};

// A time-out of zero or less: the shortest one the scheduler can tell from
// "no time-out".
constexpr double kImmediateTimeout = 1e-9;

engine::Routine Attempts(HalvoricUtility_Tasks::TaskFunction fn,
                         HalvoricUtility_Tasks::RetrySetting retrySetting, std::string name,
                         engine::CancellationToken token, std::shared_ptr<bool> succeeded) {
    constexpr std::size_t waitCount = std::size(HalvoricUtility_Tasks::RetryWaits);
    std::size_t retry = 0;
    for (;;) {
        if (token.IsCancellationRequested()) co_return;
        UtilsLogger::Log([name] { return "Attempting " + name + "..."; });
        auto attempt = std::make_shared<Attempt>();
        std::weak_ptr<Attempt> weak = attempt;
        fn([weak](bool success) {
            auto state = weak.lock();
            if (!state || state->done) return;
            state->done = true;
            state->success = success;
        });
        auto finished = [attempt, token] { return attempt->done || token.IsCancellationRequested(); };
        co_await engine::WaitUntil(std::move(finished));
        if (token.IsCancellationRequested()) co_return;
        if (attempt->success) {
            *succeeded = true;
            co_return;
        }
        if (retrySetting != HalvoricUtility_Tasks::RetrySetting::WithIncreasingTimeouts) co_return;
        int seconds = HalvoricUtility_Tasks::RetryWaits[std::min(retry, waitCount - 1)];
        ++retry;
        UtilsLogger::Log([name, seconds] {
            return name + " failed, retrying after " + std::to_string(seconds) + " seconds...";
        });
        co_await engine::WaitSeconds(seconds, token);
    }
}

}  // namespace

engine::Routine HalvoricUtility_Tasks::RunTask(TaskFunction fn, int timeoutSeconds, RetrySetting retrySetting,
                                               std::string taskName,
                                               engine::CancellationToken cancellationToken,
                                               std::function<void(bool success)> onFinished) {
    std::string name = taskName.empty() ? std::string("Unknown") : std::move(taskName);
    auto succeeded = std::make_shared<bool>(false);
    double limit = 0;  // none
    if (timeoutSeconds != Infinite) limit = timeoutSeconds > 0 ? timeoutSeconds : kImmediateTimeout;
    engine::Routine attempts =
        Attempts(std::move(fn), retrySetting, std::move(name), cancellationToken, succeeded);
    engine::TaskStatus status = co_await engine::Timeout(std::move(attempts), limit, cancellationToken);
    bool success = status == engine::TaskStatus::Completed && *succeeded;
    if (onFinished) onFinished(success);
}

}  // namespace trelvik
