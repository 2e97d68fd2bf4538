/*
 * Turns the reminder screen, which reports back through a callback, into a routine that can be
 * awaited: the callback sets a flag and the routine waits for it.
 */
#include "app/ui/VpnReminderMessageController.h"

#include <functional>
#include <memory>

#include "app/records/backend/StatusData.h"
#include "app/ui/UICommander.h"

namespace trelvik {

engine::Routine VpnReminderMessageController::ShowMessage() {
    const StatusData* status = UICommander::LatestStatus();
    auto* commander = UICommander::Instance();
    if (!status || !status->show_vpn_reminder || !commander) co_return;
    // Owned jointly by the callback and the wait condition, so the flag stays valid if either one
    // is dropped first.
    auto done = std::make_shared<bool>(false);
    std::function<void()> markDone = [done] { *done = true; };
    commander->ShowVPNReminderScreen(std::move(markDone));
    std::function<bool()> isDone = [done] { return *done; };
    co_await engine::WaitUntil(isDone);
}

}  // namespace trelvik
