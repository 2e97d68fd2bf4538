/*
 * Fills the list of invited friends and each of its rows. The list takes the friends from the
 * referral system, sorts them with DisplayOrder, and does so again after a server data change
 * while it is active. A row compares the friend's payouts with the number needed and shows either
 * earnings or progress. While a row with condition overrides is enabled, its resolver can swap the
 * wording of the progress text without new data.
 */
#include "app/earning/referral/UI_ReferralFriendList.h"

#include <algorithm>
#include <chrono>

#include "app/backend/Server.h"
#include "app/balance/BalanceExtensions.h"
#include "app/core/localization/LocalizationSystem.h"
#include "app/core/utils/CultureInfo.h"
#include "app/core/utils/TimeUtility.h"
#include "app/earning/referral/ReferralSystem.h"
#include "app/ui/localization/LocalizedDateFormat.h"
#include "app/ui/localization/LocalizedTextBase.h"

namespace trelvik {

namespace {

std::int32_t PayoutsNeeded() {
    auto* referral = ReferralSystem::Instance();
    return referral ? referral->GetCashoutsNeededForReward() : ReferralData{}.cashouts_to_unlock_revenues;
}

std::string Translated(const std::string& key, const std::vector<std::string>& args) {
    return LocalizedTextBase::FormatOrTemplate(key, LocalizationSystem::Localize(key), args);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (auto* live = text.Get()) live->SetText(value);
}

void SetShown(engine::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

}  // namespace

// ---- one friend

void UI_ReferralFriendItem::OnEnable() {
    ComplexComponent::OnEnable();
    if (!_hasConditionOverrides) return;
    _resolver.Initialize(Object().Name(), _cashoutsMissingKey, _cashoutMissingKeyPairs);
    _keyChanged = _resolver.OnActiveKeyChanged.SubscribeScoped([this] { ApplyCashoutText(); });
    ApplyCashoutText();
}

void UI_ReferralFriendItem::OnDisable() {
    // The subscription goes first, so nothing the resolver does while it is disposed can call back
    // into this row.
    _keyChanged.Reset();
    _resolver.Dispose();
    ComplexComponent::OnDisable();
}

void UI_ReferralFriendItem::SetData(ReferralFriendItemData data) {
    _data = data;
    _hasData = true;
    const std::int32_t needed = PayoutsNeeded();
    // Reaching the number is enough: with 3 needed, 3 payouts earn and 2 do not. DisplayOrder uses
    // the same test, and the two must stay alike or faded rows would stand among the earning ones.
    const bool earning = _data.Cashouts >= needed;

    SetShown(_profilePictureActiveIcon.Get(), earning);
    if (auto* earnings = _earningsText.Get()) SetShown(&earnings->Object(), earning);
    if (auto* cashouts = _cashoutText.Get()) SetShown(&cashouts->Object(), !earning);

    // The name uses Index, not Order, so a friend keeps their number when sorting moves the row;
    // Index 0 reads as 1.
    SetText(_nameText, Translated(kNameKey, {std::to_string(_data.Index + 1)}));
    if (auto* name = _nameText.Get()) name->color = earning ? _nameActiveColor : _nameInactiveColor;
    if (auto* picture = _profilePicture.Get()) picture->SetAlpha(earning ? 1.0f : kInactivePictureAlpha);

    if (_data.DateJoinedTimestamp > 0) {
        // A calendar date is made from whole days, so the time of day is cut off first.
        const auto joined = std::chrono::floor<std::chrono::days>(DateTimeExtensions::ToDateTime(_data.DateJoinedTimestamp));
        SetText(_dateJoinedText,
                Translated(_dateJoinedKey, {LocalizedDateFormat::Format(std::chrono::year_month_day(joined), kDateFormat,
                                                                        CultureInfo::Current())}));
    } else {
        // Without a join time the text is emptied, so a date from an earlier SetData does not
        // stay.
        SetText(_dateJoinedText, "");
    }
    ApplyCashoutText();
    SetText(_earningsText, BalanceExtensions::FormatBalance(_data.Earnings));
}

void UI_ReferralFriendItem::ApplyCashoutText() {
    // OnEnable and a key change can both come before the first SetData, when there are no figures
    // to write.
    if (!_hasData) return;
    const std::string& key =
        _hasConditionOverrides && !_resolver.ActiveKey().empty() ? _resolver.ActiveKey() : _cashoutsMissingKey;
    SetText(_cashoutText, Translated(key, {std::to_string(_data.Cashouts), std::to_string(PayoutsNeeded())}));
}

// ---- the list

void UI_ReferralFriendList::Activate() {
    UI_GenericList::Activate();
    if (auto* server = Server::Instance())
        _dataChanged = server->OnDataChanged.SubscribeScoped([this] { InstantiateListItems(); });
}

void UI_ReferralFriendList::Deactivate() {
    _dataChanged.Reset();
    UI_GenericList::Deactivate();
}

std::vector<ReferralFriendItemData> UI_ReferralFriendList::GetData() {
    auto* referral = ReferralSystem::Instance();
    if (!referral) return {};
    return DisplayOrder(referral->GetCurrentReferralData(), referral->GetCashoutsNeededForReward());
}

std::vector<ReferralFriendItemData> UI_ReferralFriendList::DisplayOrder(std::vector<ReferralFriendItemData> friends,
                                                                        std::int32_t payoutsNeeded) {
    // With 3 payouts needed, take friends 0 (1 payout), 1 (3 payouts, earned 2.0), 2 (5 payouts,
    // earned 4.5) and 3 (2 payouts). The result is 2, 1, 3, 0: the earning pair by earnings, then
    // the others by payouts. Each rule decides only when its values differ, otherwise the next one
    // does.
    std::stable_sort(friends.begin(), friends.end(),
                     [payoutsNeeded](const ReferralFriendItemData& a, const ReferralFriendItemData& b) {
                         const bool aEarns = a.Cashouts >= payoutsNeeded;
                         const bool bEarns = b.Cashouts >= payoutsNeeded;
                         if (aEarns != bEarns) return aEarns;
                         if (aEarns && a.Earnings != b.Earnings) return a.Earnings > b.Earnings;
                         if (!aEarns && a.Cashouts != b.Cashouts) return a.Cashouts > b.Cashouts;
                         return a.Index < b.Index;
                     });
    // Order is set only after the sort, since it is the place in the result; Index stays as it
    // was.
    for (std::size_t i = 0; i < friends.size(); ++i) friends[i].Order = static_cast<int>(i);
    return friends;
}

}  // namespace trelvik
