#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "app/core/utils/RecurringTask.h"
#include "app/records/backend/Response_Payout.h"

namespace trelvik {

// Asks the backend about every pending payout of the cashout controller until
// it has settled: one recurring task a payout, each attempt one details
// request (a request that fails counts as an attempt). A settled payout
// takes the place of the payout with its id in the controller's current
// list, wherever that now stands (the list may have been replaced or
// reordered meanwhile), the list is saved and the listener told; a payout no
// longer in the list is only reported. When the attempts are used up the
// payout stays pending. After Stop no answer has any effect.
class PendingPayoutsPoller {
public:
    using Answer = std::function<void(std::optional<Response_Payout>)>;
    // Asks for one payout's details; the answer comes once (none on failure).
    using Fetch = std::function<void(std::int32_t id, Answer answer)>;

    PendingPayoutsPoller() = default;
    PendingPayoutsPoller(const PendingPayoutsPoller&) = delete;
    PendingPayoutsPoller& operator=(const PendingPayoutsPoller&) = delete;
    ~PendingPayoutsPoller() { Stop(); }

    // Starts a task for each pending payout without one. `onSettled` runs
    // after a settled payout was put in the list (also when it was absent).
    void Start(int numberOfRetries, float delayBetweenRetries, Fetch fetch, std::function<void()> onSettled);
    // Stops every task.
    void Stop();

    bool IsPolling(std::int32_t id) const { return _tasks.count(id) != 0; }
    bool IsRunning() const { return !_tasks.empty(); }

    // Puts the settled payout in place of the one with the same id; false
    // (and the list unchanged) when no payout has that id.
    static bool ReplaceById(std::vector<Response_Payout>& list, const Response_Payout& settled);

private:
    void OnSettled(std::int32_t id, const Response_Payout& settled);

    std::map<std::int32_t, std::unique_ptr<RecurringTask<Response_Payout>>> _tasks;
    std::function<void()> _onSettled;
    // Cleared by Stop: answers of a stopped round find it gone.
    std::shared_ptr<bool> _round;
};

}  // namespace trelvik
