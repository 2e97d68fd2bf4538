/*
 * Builds the strings that fill the placeholders of the referral texts. Each figure is read when
 * GetParameters runs, from the referral system or, while there is none, from a default
 * ReferralData, and is then written out by ReferralTextNumbers. The texts keep no copy of the
 * figures, so one that has to follow new data must be told to update. ReferralRefreshedText does
 * that by listening to the server and the referral system between Activate and Deactivate.
 */
#include "app/earning/referral/ReferralTexts.h"

#include <cmath>

#include "app/backend/Server.h"
#include "app/balance/BalanceExtensions.h"
#include "app/cashout/CashoutController.h"
#include "app/earning/referral/ReferralSystem.h"

namespace trelvik {

namespace {

const ReferralData& Defaults() {
    static const ReferralData defaults;
    return defaults;
}

ReferralSystem* Referral() { return ReferralSystem::Instance(); }

float Percentage() { return Referral() ? Referral()->GetEarningsPercentage() : Defaults().pct_earnings; }

std::int64_t Gift() { return Referral() ? Referral()->GetWelcomeGiftAmount() : Defaults().coins_gift; }

}  // namespace

// ---- numbers

std::string ReferralTextNumbers::EarningsPercentage(float fraction) {
    // A float share can lie just under its decimal value: 0.29f gives about 28.999999 here, which
    // rounding below turns into 29 where a cut would give 28.
    const double percent = static_cast<double>(fraction) * 100.0;
    // A share the backend could not mean (not a number, or beyond any percentage) reads as the default.
    if (!std::isfinite(percent) || std::fabs(percent) > 1e6) return EarningsPercentage(Defaults().pct_earnings);
    return std::to_string(std::llround(percent));
}

std::string ReferralTextNumbers::GiftLong(std::int64_t coins) {
    const std::string digits = std::to_string(coins < 0 ? -coins : coins);
    std::string grouped;
    // A blank goes before digit i when the digits from i to the end are a multiple of three. For
    // 1234567 that holds at i = 1 and i = 4, giving "1 234 567"; the test i > 0 keeps "200000"
    // from starting with a blank.
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ' ';
        grouped += digits[i];
    }
    return coins < 0 ? "-" + grouped : grouped;
}

// Integer division drops the rest, so 999 coins read "0k".
std::string ReferralTextNumbers::GiftShort(std::int64_t coins) { return std::to_string(coins / 1000) + "k"; }

std::string ReferralTextNumbers::LatestEarnings() {
    auto* cashout = CashoutController::Instance();
    const std::string currency = cashout && !cashout->Currency().empty() ? cashout->Currency() : "USD";
    const float earnings = Referral() ? Referral()->GetLatestReferalEarnings() : 0.0f;
    return BalanceExtensions::FormatBalance(earnings, currency, "F2");
}

// ---- refreshed texts

void ReferralRefreshedText::Activate() {
    LocalizedText_Parameterized::Activate();
    if (auto* server = Server::Instance())
        _dataChanged = server->OnDataChanged.SubscribeScoped([this] { UpdateText(); });
    if (auto* referral = Referral())
        _bannerChanged = referral->OnBannerChanged.SubscribeScoped([this](ReferralBannerType) { UpdateText(); });
}

void ReferralRefreshedText::Deactivate() {
    // Both handlers capture this text, so they are dropped before the base deactivates and no
    // refresh reaches it afterwards.
    _dataChanged.Reset();
    _bannerChanged.Reset();
    LocalizedText_Parameterized::Deactivate();
}

// ---- parameters

std::vector<std::string> UI_ReferralBulletList::GetParameters() {
    // The order of the returned list is the order of the placeholders in the translation.
    const std::int32_t needed =
        Referral() ? Referral()->GetCashoutsNeededForReward() : Defaults().cashouts_to_unlock_revenues;
    return {ReferralTextNumbers::EarningsPercentage(Percentage()), std::to_string(needed)};
}

std::vector<std::string> UI_LocalizedTextWithEarningPercentage::GetParameters() {
    return {ReferralTextNumbers::EarningsPercentage(Percentage())};
}

std::vector<std::string> UI_LocalizedTextWithFriendsCount::GetParameters() {
    const std::int32_t count = Referral() ? Referral()->GetCurrentFriendsCount() : 0;
    const std::int32_t most = Referral() ? Referral()->GetMaximumFriendsCount() : Defaults().max_friends;
    return {std::to_string(count), std::to_string(most)};
}

std::vector<std::string> UI_LocalizedTextWithWelcomeGiftAmount::GetParameters() {
    return {ReferralTextNumbers::GiftLong(Gift())};
}

std::vector<std::string> UI_LocalizedTextWithWelcomeGiftAmountShort::GetParameters() {
    return {ReferralTextNumbers::GiftShort(Gift())};
}

std::vector<std::string> UI_ReferralEarningsTitle::GetParameters() { return {ReferralTextNumbers::LatestEarnings()}; }

}  // namespace trelvik
