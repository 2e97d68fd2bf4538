/*
 * Writes coin amounts into on-screen labels, reading them from the cashout controller when a label
 * is activated and, for the wallet label, again on each server balance update. The goal label
 * instead fills its translated format with the bonus. Without a controller the SetText() calls are
 * skipped.
 */
#include "app/balance/UI_BalanceText.h"

#include <string>

#include "app/cashout/CashoutController.h"
#include "app/backend/Server.h"
#include "app/cashout/UIText_NextCashoutTimer.h"
#include "app/core/localization/LocalizationSystem.h"
#include "app/core/utils/BalanceUtility.h"

namespace trelvik {

namespace {

// The amount in "N0" with "," between the groups, without the coin sprite.
std::string GroupedCoins(std::int64_t amount) {
    std::string text = BalanceUtility::FormatBalance(amount);
    const std::string_view sprite = BalanceUtility::GetCoinTextSprite();
    // The size test comes first because the subtraction is unsigned and would wrap for a text
    // shorter than the sprite.
    if (text.size() >= sprite.size() && text.compare(text.size() - sprite.size(), sprite.size(), sprite) == 0)
        text.resize(text.size() - sprite.size());
    return text;
}

}  // namespace

void UI_BalanceText::Activate() {
    UIBehaviourComponent::Activate();
    UpdateView();
}

void UI_BalanceText::UpdateView() {
    auto* cashout = CashoutController::Instance();
    auto* label = _text.Get();
    if (cashout && label) label->SetText(BalanceUtility::FormatBalance(cashout->Balance()));
}

void UI_WalletBalanceText::Activate() {
    // A repeated call while active neither subscribes again nor rewrites the label.
    if (IsActive()) return;
    UIBehaviourComponent::Activate();
    if (auto* server = Server::Instance())
        _balanceUpdate = server->OnBalanceUpdate.SubscribeScoped([this] { UpdateView(); });
    UpdateView();
}

// Updates missed while inactive are made up by the UpdateView() call in the next Activate().
void UI_WalletBalanceText::Deactivate() {
    UIBehaviourComponent::Deactivate();
    _balanceUpdate.Reset();
}

void UI_WalletBalanceText::UpdateView() {
    auto* cashout = CashoutController::Instance();
    auto* label = _text.Get();
    if (cashout && label) label->SetText(BalanceUtility::FormatBalance(cashout->WalletBalance()));
}

void UI_GoalText::ApplyLocalization() {
    if (!LocalizationActivation::IsReady()) return;
    LocalizationApplied();
    auto* cashout = CashoutController::Instance();
    if (!cashout) return;
    SetText(CashoutCountdown::Format(LocalizationSystem::Localize(ActiveLocalizationKey(), _textCase),
                                     {GroupedCoins(cashout->GoalReward())}));
}

}  // namespace trelvik
