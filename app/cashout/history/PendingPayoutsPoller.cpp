/*
 * Runs one recurring task for each pending payout and feeds settled answers back into the cashout
 * controller's list. Start collects the ids and creates the tasks; a settled answer goes through
 * OnSettled, which drops the task, replaces the entry and notifies the listener. The callbacks
 * hold the round token weakly and test it before touching the poller, so an answer that comes
 * after Stop or destruction is ignored.
 */
#include "app/cashout/history/PendingPayoutsPoller.h"

#include <algorithm>

#include "app/cashout/CashoutController.h"
#include "app/core/logging/ChannelLoggers.h"

namespace trelvik {

void PendingPayoutsPoller::Start(int numberOfRetries, float delayBetweenRetries, Fetch fetch,
                                 std::function<void()> onSettled) {
    auto* controller = CashoutController::Instance();
    if (!controller || !controller->Payouts() || !fetch) return;
    _onSettled = std::move(onSettled);
    // A repeated Start keeps the token, because a new one would make the answers of tasks still
    // running count as expired.
    if (!_round) _round = std::make_shared<bool>(true);
    // The ids are gathered first because a fetch that answers at once can replace the controller's
    // list, which must not happen while it is being walked.
    std::vector<std::int32_t> pending;
    for (const auto& payout : *controller->Payouts())
        if (payout.status == "pending" && !IsPolling(payout.id)) pending.push_back(payout.id);
    for (const std::int32_t id : pending) {
        std::weak_ptr<bool> round = _round;
        auto task = [fetch, id, round](RecurringTask<Response_Payout>::Completion done) {
            fetch(id, [done, round](std::optional<Response_Payout> answer) {
                if (round.expired()) return;
                // A failed request and a still pending payout both report false; a status such as
                // "failed" does settle the payout.
                const bool settled = answer && answer->status != "pending";
                done(settled, settled ? std::move(*answer) : Response_Payout{});
            });
        };
        auto succeeded = [this, id, round](Response_Payout settled) {
            if (!round.expired()) OnSettled(id, settled);
        };
        auto failed = [this, id, round] {
            if (round.expired()) return;
            UILogger::Log([id] { return "Transactions: payout " + std::to_string(id) + " is still pending"; });
            // Once erased, the payout no longer counts as polled, so a later Start can give it new
            // attempts.
            _tasks.erase(id);
        };
        // The task asks at once; an answer that is already in ends it before
        // it is kept.
        auto made = std::make_unique<RecurringTask<Response_Payout>>(numberOfRetries, delayBetweenRetries,
                                                                     std::move(task), std::move(succeeded),
                                                                     std::move(failed));
        if (!made->IsFinished()) _tasks[id] = std::move(made);
    }
}

void PendingPayoutsPoller::Stop() {
    // The token goes first, so a callback arriving while the tasks stop cannot erase from the map
    // being walked.
    _round.reset();
    for (auto& [id, task] : _tasks)
        if (task) task->StopTask();
    _tasks.clear();
}

bool PendingPayoutsPoller::ReplaceById(std::vector<Response_Payout>& list, const Response_Payout& settled) {
    const auto found =
        std::find_if(list.begin(), list.end(), [&](const Response_Payout& payout) { return payout.id == settled.id; });
    if (found == list.end()) return false;
    *found = settled;
    return true;
}

void PendingPayoutsPoller::OnSettled(std::int32_t id, const Response_Payout& settled) {
    _tasks.erase(id);
    auto* controller = CashoutController::Instance();
    if (controller && controller->Payouts()) {
        auto list = *controller->Payouts();
        if (ReplaceById(list, settled))
            controller->SetPayouts(std::move(list));
        else
            UILogger::Log([id] { return "Transactions: settled payout " + std::to_string(id) + " left the list"; });
    }
    if (_onSettled) {
        // The copy stays valid if the listener calls Start, which overwrites the member.
        auto notify = _onSettled;
        notify();
    }
}

}  // namespace trelvik
