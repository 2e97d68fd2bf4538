/*
 * Supplies the money safe's texts, each refreshed in its own way. The timer is recomputed in every
 * late update while active and may ask the server for new data, the claim count follows the
 * system's data changes, the reward is written once on activation, and the localised text reads
 * its parameters on request.
 */
#include "app/earning/moneysafe/MoneySafeTexts.h"

#include <algorithm>
#include <cstdint>

#include "app/backend/Server.h"
#include "app/balance/BalanceExtensions.h"
#include "app/cashout/CashoutController.h"
#include "app/earning/MoneySafeSystem.h"
#include "app/ui/behaviours/UIBehaviour.h"

namespace trelvik {

std::string UI_MoneySafeUnlockTimer::FormatRemaining(std::chrono::seconds remaining) {
    const std::int64_t total = std::max<std::int64_t>(remaining.count(), 0);
    // Each smaller unit is what remains after the larger ones: 93784 seconds give 1, 2, 3 and 4,
    // shown as "1d 2h 3m" with the seconds dropped. Zeros after the leading part stay, so 86400
    // reads "1d 0h 0m".
    const std::int64_t days = total / 86400;
    const std::int64_t hours = total / 3600 % 24;
    const std::int64_t minutes = total / 60 % 60;
    const std::int64_t seconds = total % 60;
    auto part = [](std::int64_t value, const char* unit) { return std::to_string(value) + unit; };
    if (days > 0) return part(days, "d") + " " + part(hours, "h") + " " + part(minutes, "m");
    if (hours > 0) return part(hours, "h") + " " + part(minutes, "m");
    if (minutes > 0) return part(minutes, "m") + " " + part(seconds, "s");
    return part(seconds, "s");
}

void UI_MoneySafeUnlockTimer::LateUpdate() {
    if (!IsActive()) return;
    auto* cashout = CashoutController::Instance();
    auto* safe = MoneySafeSystem::Instance();
    // Without a cashout time the text stays as last set.
    if (!cashout || !cashout->NextCashoutTimestamp() || !safe) return;
    const std::int64_t unlock = safe->GetMoneySafeUnlockTimestamp();
    const std::int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(Server::SynchedTimeUtcNow().time_since_epoch()).count();
    // The exact moment still counts as waiting, so the request can come one second after it at the
    // earliest. A later unlock time ends up here again and rearms the request.
    if (unlock - now >= 0) {
        updatedData = false;
    } else if (auto* server = Server::Instance(); !updatedData && server && server->CanUpdateData()) {
        server->TryUpdateData();
        // Set only once a request was made; while CanUpdateData() refuses, the next late update
        // tries again.
        updatedData = true;
    }
    SetText(FormatRemaining(std::chrono::seconds(unlock - now)));
}

void UI_MSPendingClaimNumber::Activate() {
    TextElementBehaviour::Activate();
    if (auto* safe = MoneySafeSystem::Instance())
        _dataChanged = safe->OnDataChanged.SubscribeScoped([this] { UpdateView(); });
}

void UI_MSPendingClaimNumber::Deactivate() {
    _dataChanged.Reset();
    TextElementBehaviour::Deactivate();
}

void UI_MSPendingClaimNumber::UpdateView() {
    auto* safe = MoneySafeSystem::Instance();
    SetText(std::to_string(safe ? safe->GetNumberOfClaimableTasks() : 0));
}

void UI_MoneySafeRewardText::Activate() {
    UIBehaviourComponent::Activate();
    auto* text = _rewardText.Get();
    UIBehaviour* behaviour = GetUIBehaviour();
    if (!text || !behaviour) return;
    // The cast gives null when another kind of state is active, and the text is then left alone.
    if (auto* state = dynamic_cast<MoneySafeRewardState*>(behaviour->ActiveState()))
        text->text = "+" + BalanceExtensions::FormatBalance(state->Data.earnings);
}

std::vector<std::string> LocalizedMoneySafeProgressText::GetParameters() {
    auto* safe = MoneySafeSystem::Instance();
    const std::string keys = safe ? std::to_string(safe->GetMainTarget()) : "0";
    return {keys, MoneySafeSystem::MONEY_SAFE_CURRENCY_ICON};
}

}  // namespace trelvik
