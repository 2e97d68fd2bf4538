#include "app/core/utils/WaitUntilOrTimeout.h"

#include <stdexcept>
#include <utility>

#include "engine/routines/Scheduler.h"

namespace trelvik {

namespace {

// Frame deltas add up in floating point; an elapsed time a rounding error
// above the limit has not passed it.
constexpr double kTimeEpsilon = 1e-6;

double SchedulerTime() {
    engine::Scheduler* scheduler = engine::detail::CurrentScheduler();
    if (!scheduler) throw std::logic_error("WaitUntilOrTimeout runs outside a scheduler");
    return scheduler->Time().time;
}

}  // namespace

engine::Routine WaitUntilOrTimeout(std::function<bool()> condition, float timeoutSeconds,
                                   std::function<void()> onTimeout) {
    const double start = SchedulerTime();
    for (;;) {
        if (condition && condition()) co_return;
        if (SchedulerTime() - start > static_cast<double>(timeoutSeconds) + kTimeEpsilon) {
            if (onTimeout) onTimeout();
            co_return;
        }
        co_await engine::NextFrame();
    }
}

}  // namespace trelvik
