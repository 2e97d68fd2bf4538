/*
 * Turns the time left until the next cashout into texts and a bar size. CashoutCountdown does the
 * shared work: the countdown widgets take the remaining time from it and stop when there is none,
 * so what they showed last stays. The two texts that refresh in LateUpdate pass their own retry
 * counter to ApplyRetryRule before drawing, which can ask the server for new data; the
 * once-a-second text and the bar just draw. The cash value text stands apart and redraws on the
 * server's balance event.
 */
#include "app/cashout/UIText_NextCashoutTimer.h"

#include <algorithm>
#include <cmath>

#include "app/balance/BalanceExtensions.h"
#include "app/cashout/CashoutController.h"
#include "app/backend/Server.h"
#include "app/core/localization/LocalizationSystem.h"
#include "app/core/utils/BalanceUtility.h"
#include "engine/scene/World.h"

namespace trelvik {

std::optional<CashoutCountdown::Duration> CashoutCountdown::Remaining() {
    auto* cashout = CashoutController::Instance();
    if (!cashout || !cashout->NextCashoutTimestamp()) return std::nullopt;
    // Goes below zero once the cashout time has passed; ApplyRetryRule relies on that sign, so it
    // is not clamped here.
    return *cashout->NextCashoutTimestamp() - Server::SynchedTimeUtcNow();
}

std::string CashoutCountdown::TimeText(Duration remaining, bool bold) {
    using namespace std::chrono;
    // Hours are not split into days: 90061 seconds gives 25h 1m 1s, since 90061 / 60 % 60 is 1501
    // % 60 = 1.
    const long long total = std::max<long long>(0, duration_cast<seconds>(remaining).count());
    std::string text = std::to_string(total / 3600) + "h " + std::to_string(total / 60 % 60) + "m " +
                       std::to_string(total % 60) + "s";
    return bold ? "<b>" + text + "</b>" : text;
}

std::string CashoutCountdown::Format(std::string format, const std::vector<std::string>& arguments) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{') {
            const std::size_t close = format.find('}', i);
            // Takes one or two characters between the braces: "{0}" spans 2 and "{12}" spans 3,
            // while "{}" and longer ones stay as text. The limit also keeps stoul within range.
            if (close != std::string::npos && close > i + 1 && close - i <= 3) {
                const std::string index = format.substr(i + 1, close - i - 1);
                if (std::all_of(index.begin(), index.end(), [](char c) { return c >= '0' && c <= '9'; })) {
                    const std::size_t n = std::stoul(index);
                    if (n < arguments.size()) {
                        out += arguments[n];
                        // Jumps past the placeholder, so braces inside an inserted argument are
                        // not substituted again.
                        i = close;
                        continue;
                    }
                }
            }
        }
        out += format[i];
    }
    return out;
}

void CashoutCountdown::ApplyRetryRule(Duration remaining, int& numberOfRetries) {
    // On the exact time: a countdown a fraction of a second past its end has
    // run out (whole seconds would round it back to 0 and reset the tries).
    if (remaining >= Duration::zero()) {
        numberOfRetries = 0;
        return;
    }
    auto* server = Server::Instance();
    // Counter values 0 to 3 pass, so the fourth accepted refresh raises it to 4 and asking stops
    // until the remaining time is zero or more again. A client that cannot update now costs no
    // try.
    if (numberOfRetries <= 3 && server && server->CanUpdateData()) {
        server->TryUpdateData();
        ++numberOfRetries;
    }
}

void UIText_NextCashoutTimer::LateUpdate() {
    if (!IsActive()) return;
    const auto remaining = CashoutCountdown::Remaining();
    if (!remaining) return;
    CashoutCountdown::ApplyRetryRule(*remaining, _numberOfRetries);
    std::string text = CashoutCountdown::TimeText(*remaining);
    if (!Key().empty()) text = CashoutCountdown::Format(LocalizationSystem::Localize(Key()), {text});
    if (auto* label = _text.Get()) label->SetText(std::move(text));
}

std::int32_t UIText_CoinsWalletUpdateTimer::Balance() const {
    if (_updateBalanceManually) return _balance;
    auto* cashout = CashoutController::Instance();
    return cashout ? cashout->Balance() : 0;
}

void UIText_CoinsWalletUpdateTimer::SetBalance(std::int32_t balance) {
    _balance = balance;
    // Goes through the retry rule as well, so setting a balance after the expiry can use up a try.
    // While inactive, just the number is kept.
    UpdateText();
}

void UIText_CoinsWalletUpdateTimer::UpdateText() {
    if (!IsActive()) return;
    const auto remaining = CashoutCountdown::Remaining();
    if (!remaining) return;
    CashoutCountdown::ApplyRetryRule(*remaining, _numberOfRetries);
    std::string text = CashoutCountdown::TimeText(*remaining, true);
    if (!_key.empty())
        text = CashoutCountdown::Format(LocalizationSystem::Localize(_key),
                                        {"<b>" + BalanceUtility::FormatBalance(Balance()) + "</b>", text});
    if (auto* label = _text.Get()) label->SetText(std::move(text));
}

void UI_LocalizedTextWithCashoutTimer::Activate() {
    // A second call would overwrite _routine and leave the first periodic refresh running with no
    // handle to kill it.
    if (IsActive()) return;
    UIBehaviourComponent::Activate();
    UpdateView();
    _routine = GetWorld().Routines().Periodic(1.0, [this] { UpdateView(); }, this);
}

void UI_LocalizedTextWithCashoutTimer::Deactivate() {
    if (!IsActive()) return;
    UIBehaviourComponent::Deactivate();
    GetWorld().Routines().Kill(_routine);
    _routine = {};
}

void UI_LocalizedTextWithCashoutTimer::UpdateView() {
    if (!Object().ActiveInHierarchy()) return;
    const auto remaining = CashoutCountdown::Remaining();
    if (!remaining) return;
    if (auto* label = _text.Get())
        label->SetText(CashoutCountdown::Format(
            _context, {LocalizationSystem::Localize(_key), CashoutCountdown::TimeText(*remaining)}));
}

float UI_NextCashoutTimerBar::RemainingShare(std::int64_t remainingSeconds, double frequencyHours) {
    // A period of 0 (or an unreadable one) has no share: the bar is at its smallest.
    if (!(frequencyHours > 0) || !std::isfinite(frequencyHours)) return 0.0f;
    // With a period of 24 hours and 21600 seconds left the share is 21600 / 86400 = 0.25; more
    // time than one period is cut to 1.
    const double share = static_cast<double>(std::max<std::int64_t>(0, remainingSeconds)) / (frequencyHours * 3600.0);
    return static_cast<float>(std::clamp(share, 0.0, 1.0));
}

void UI_NextCashoutTimerBar::LateUpdate() {
    if (!IsActive()) return;
    const auto remaining = CashoutCountdown::Remaining();
    if (!remaining) return;
    auto* server = Server::Instance();
    const double frequency =
        server && server->ResponseCheckStatus() ? server->ResponseCheckStatus()->cashout_frequency : 0.0;
    const float t = RemainingShare(std::chrono::duration_cast<std::chrono::seconds>(*remaining).count(), frequency);
    // At a share of 0.25 a width from 10 to 110 becomes 10 + 100 * 0.25 = 35.
    Object().Rect().sizeDelta = {_minSize.x + (_maxSize.x - _minSize.x) * t, _minSize.y + (_maxSize.y - _minSize.y) * t};
}

void UIText_Cashout::Activate() {
    if (IsActive()) return;
    UIBehaviourComponent::Activate();
    Refresh();
    if (auto* server = Server::Instance()) _balanceUpdate = server->OnBalanceUpdate.SubscribeScoped([this] { Refresh(); });
}

void UIText_Cashout::Deactivate() {
    UIBehaviourComponent::Deactivate();
    _balanceUpdate.Reset();
}

void UIText_Cashout::Refresh() {
    auto* cashout = CashoutController::Instance();
    auto* label = _text.Get();
    if (!cashout || !label) return;
    label->SetText(cashout->CurrencySymbol() + BalanceExtensions::FormatAmount(cashout->Cashout(), "F2"));
}

}  // namespace trelvik
