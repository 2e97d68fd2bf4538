/*
 * Runs the referral programme: delivers an invited install's invitation, turns the backend's
 * programme into friend items, picks the home banner and produces the invite link. Initialize
 * starts two routines, one waiting for the attribution callback, the other for the status answer
 * and then the balance. A change to the programme, the friend lists or the gift flag has to be
 * followed by UpdateActiveBanner, which tells open banners through OnBannerChanged.
 */
#include "app/earning/referral/ReferralSystem.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>

#include "app/backend/EnvironmentUtils.h"
#include "app/backend/UserIdentificationSystem.h"
#include "app/cashout/CashoutController.h"
#include "app/core/attribution/TR_AppsFlyerSystem.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/core/storage/StorageBackend.h"
#include "app/core/storage/StorageSystem.h"
#include "app/core/utils/TimeUtility.h"
#include "app/ui/TR_UISystem.h"

namespace trelvik {

namespace {

void Log(std::string message, LogSeverity severity = LogSeverity::Info) {
    TrelvikLogger::Log([message = std::move(message)] { return "[ReferralSystem] " + message; }, severity);
}

// The value of a conversion-data key, or none.
std::optional<std::string> Find(const TR_AppsFlyerSystem::Dictionary& data, const std::string& key) {
    for (const auto& [name, value] : data)
        if (name == key) return value;
    return std::nullopt;
}

// "true" in any letter case, with surrounding blanks, as the attribution
// service writes booleans into its texts.
bool ParsesAsTrue(const std::string& text) {
    // " True\n" is cut to "True" and lowered to "true"; "1", "yes" or blanks alone give false.
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return false;
    const auto last = text.find_last_not_of(" \t\r\n");
    std::string word = text.substr(first, last - first + 1);
    std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
    return word == "true";
}

// The friends' earnings in whole cents, as the user sees them: money is
// compared in cents, never in floating point.
long long Cents(const std::vector<ReferralFriendItemData>& items) {
    // Sums first and rounds once: three friends at 0.004 give 0.012, so 1 cent, where rounding
    // each would give 0. Infinite or not-a-number values are left out, because one of them would
    // spoil the whole sum.
    double sum = 0.0;
    for (const auto& item : items)
        if (std::isfinite(item.Earnings)) sum += static_cast<double>(item.Earnings);
    return std::llround(sum * 100.0);
}

const ReferralData& Defaults() {
    static const ReferralData defaults;
    return defaults;
}

}  // namespace

// ---- start

void ReferralSystem::Initialize() {
    _gameItemData = GameItemData{};
    _gameItemData.android_custom_store = _androidStore;
    _gameItemData.ios_custom_store = _iosStore;
    _gameItemData.one_link_id = _oneLinkId;
    _gameItemData.apple_app_id = _iosAppId;
    _gameItemData.bundle_id = _androidBundleId;

    _storedPendingInviter.SetId(kPendingInvitationId);
    // Without a running storage or a cipher nothing is read. A read failure is caught, so start-up
    // goes on without the kept invitation.
    if (storage::IsInitialized() && storage::HasCipher()) {
        try {
            _storedPendingInviter.Load(std::string());
        } catch (const std::exception&) {
            _storedPendingInviter.ResetInMemory(std::string());
            Log("The kept invitation could not be read and is dropped", LogSeverity::Warning);
        }
    }

    // A repeated Initialize replaces the running routines; two copies of GenerateReferralData
    // would each take one off the invite banner's session counter.
    if (_parseConversionData.IsValid()) StopRoutine(_parseConversionData);
    if (_generateReferralData.IsValid()) StopRoutine(_generateReferralData);
    _parseConversionData = StartRoutine(ParseConversionData());
    _generateReferralData = StartRoutine(GenerateReferralData());
}

// Drops the subscriptions before the base class cleans up, because their lambdas hold a bare this.
void ReferralSystem::OnDestroy() {
    if (_parseConversionData.IsValid()) StopRoutine(_parseConversionData);
    if (_generateReferralData.IsValid()) StopRoutine(_generateReferralData);
    _stateChanges.Reset();
    _dataChanges.Reset();
    Singleton<ReferralSystem>::OnDestroy();
}

// ---- the invited install

engine::Routine ReferralSystem::ParseConversionData() {
    auto callbackReceived = [] {
        auto* attribution = TR_AppsFlyerSystem::Instance();
        return attribution && attribution->IsAppsFlyerCallbackReceived();
    };
    co_await engine::WaitUntil(callbackReceived);

    auto* attribution = TR_AppsFlyerSystem::Instance();
    if (attribution && attribution->ConversionData()) {
        const auto& data = *attribution->ConversionData();
        const auto collector = Find(data, "deep_link_sub1");
        const auto api = Find(data, "deep_link_sub2");
        const auto environment = Find(data, "deep_link_sub3");
        // The three values are used together or not at all, and are set before the invitation goes
        // out below.
        if (collector && api && environment && !collector->empty() && !api->empty() && !environment->empty())
            EnvironmentUtils::SetDeepLinkedEnvironmentVariables(*collector, *api, *environment);

        const auto inviter = Find(data, "deep_link_sub5");
        const auto firstLaunch = Find(data, "is_first_launch");
        // Only a first launch stores the inviter, so conversion data that still names one on a
        // later start does not queue the invitation again.
        if (inviter && firstLaunch && ParsesAsTrue(*firstLaunch) && !inviter->empty()) SetPendingInviter(*inviter);
    }
    // A first launch's invitation, or one an earlier start-up could not deliver.
    const std::string pending = PendingInviterId();
    if (!pending.empty()) SendInvitation(pending);
}

std::string ReferralSystem::PendingInviterId() const { return _storedPendingInviter.Value(); }

void ReferralSystem::SetPendingInviter(const std::string& inviterId) {
    // Saved only once the storage system runs (before that, kept for this run).
    _storedPendingInviter.SetValue(inviterId);
}

// The pending id is cleared here only for a self-invitation; otherwise OnInvitationAnswer clears
// it once the backend has accepted or refused. The other early returns keep it for a later start.
void ReferralSystem::SendInvitation(const std::string& inviterId) {
    if (_sendingInvitation) return;
    auto* identity = UserIdentificationSystem::Instance();
    const std::string ownId = identity ? identity->TrelvikUserIdText() : std::string();
    if (ownId.empty()) {
        // Kept: the next start-up that knows the user sends it.
        Log("The invitation is not sent: the user's own id is not known yet", LogSeverity::Warning);
        return;
    }
    if (inviterId == ownId) {
        Log("The invitation names the user as their own inviter and is not sent", LogSeverity::Warning);
        SetPendingInviter(std::string());
        return;
    }
    auto* server = Server::Instance();
    if (!server) return;
    // Set before the call, so that an answer delivered during the call clears the flag instead of
    // being overwritten.
    _sendingInvitation = true;
    auto self = engine::RefTo(this);
    server->SendReferralData(ownId, inviterId, [self](ReportOutcome outcome) {
        if (auto* system = self.Get()) system->OnInvitationAnswer(outcome);
    });
}

void ReferralSystem::OnInvitationAnswer(ReportOutcome outcome) {
    _sendingInvitation = false;
    switch (outcome) {
        case ReportOutcome::Accepted:
            SetPendingInviter(std::string());
            Log("The invitation was reported");
            // Has to be set before UpdateActiveBanner, which ranks the welcome gift above every
            // other banner and shows it even while the programme is off.
            _isReferredSuccessfully = true;
            if (auto* server = Server::Instance()) server->RequestUserData();
            UpdateActiveBanner();
            break;
        case ReportOutcome::Refused:
            SetPendingInviter(std::string());
            Log("The backend refused the invitation; it is dropped", LogSeverity::Warning);
            break;
        case ReportOutcome::Failed:
            Log("The invitation could not be reported; it is sent again at the next start-up", LogSeverity::Warning);
            break;
    }
}

// ---- the referral data

engine::Routine ReferralSystem::GenerateReferralData() {
    auto statusReceived = [] {
        auto* server = Server::Instance();
        return server && server->ResponseCheckStatus().has_value();
    };
    co_await engine::WaitUntil(statusReceived);

    _currentRawReferralData = Server::Instance()->ResponseCheckStatus()->referral_program;
    UpdateActiveBanner();
    // With the programme off the routine ends here: the session counter stays untouched and no
    // subscription is made.
    if (!IsFeatureActive()) co_return;

    if (auto* storage = StorageSystem::Instance()) {
        // Counts starts down to the next invite banner. If showing it stored an invite_frequency
        // of 3, the following starts get 2, 1 and 0, and the third may show it again. Values below
        // 0 stay eligible, so a turn taken by another banner is not lost.
        const std::int32_t sessions = storage->storedSessionsToShowInviteBanner.Value() - 1;
        storage->storedSessionsToShowInviteBanner.SetValue(sessions);
        lastSessionToShowInviteBanner = sessions;
    } else {
        lastSessionToShowInviteBanner = -1;
    }
    canShowInviteFriendsBanner = lastSessionToShowInviteBanner <= 0;
    UpdateActiveBanner();

    auto balanceFetched = [] {
        auto* cashout = CashoutController::Instance();
        return cashout && cashout->BalanceFetched();
    };
    // PayoutCount decides whether the feature is unlocked, so the final banner choice waits for
    // the fetched balance.
    co_await engine::WaitUntil(balanceFetched);

    auto* server = Server::Instance();
    if (!server || !server->ResponseCheckStatus() || !server->ResponseCheckStatus()->referral_program) co_return;
    TakeReferralData(*server->ResponseCheckStatus()->referral_program);
    // Set between taking the data and updating the banner: from here on UpdateActiveBanner may
    // write the session counter.
    _isInitialized = true;
    UpdateActiveBanner();

    if (auto* ui = TR_UISystem::Instance()) {
        _stateChanges = ui->OnStateChange.SubscribeScoped(
            [this](UIStateBase* newState, bool, UIStateBase*) { OnUIStateChanged(newState); });
    }
    _dataChanges = server->OnDataChanged.SubscribeScoped([this] { OnDataChanged(); });
}

// The stored record is read as the baseline before the new one overwrites it; in the other order
// both lists would match and no new friend or earnings would show. Each call moves the baseline:
// with 2 friends stored, an answer with 3 counts one as new, and a second answer with the same 3
// counts none. Without storage the baseline is empty, so every friend counts as new.
void ReferralSystem::TakeReferralData(const ReferralData& data) {
    _currentRawReferralData = data;
    _currentReferralData = ParseResponseData(data);
    auto* storage = StorageSystem::Instance();
    _lastSessionReferralData =
        ParseResponseData(storage ? std::optional<ReferralData>(storage->storedReferralData.Value()) : std::nullopt);
    _lastUpdateTime = Server::SynchedTimeUtcNow();
    if (storage) storage->storedReferralData.SetValue(data);
}

// Index and Order both follow the backend's order from 0. No record, or one without a status,
// gives an empty list.
std::vector<ReferralFriendItemData> ReferralSystem::ParseResponseData(const std::optional<ReferralData>& data) {
    std::vector<ReferralFriendItemData> items;
    if (!data || !data->status) return items;
    std::int32_t index = 0;
    for (const auto& invitee : data->status->invitees) {
        ReferralFriendItemData item;
        item.Index = index;
        item.Order = index;
        item.Cashouts = invitee.payout_count;
        item.Earnings = invitee.commission_currency;
        // Kept in UTC; the page turns it into local time when it prints the date.
        TimeUtility::TimePoint joined;
        if (TimeUtility::TryParseUtcTimestamp(invitee.joined_at, joined))
            item.DateJoinedTimestamp = DateTimeExtensions::ToTimestamp(joined);
        items.push_back(item);
        ++index;
    }
    return items;
}

void ReferralSystem::OnDataChanged() {
    auto* server = Server::Instance();
    if (server && server->ResponseCheckStatus() && server->ResponseCheckStatus()->referral_program)
        TakeReferralData(*server->ResponseCheckStatus()->referral_program);
    // If no banner was showing, because none applied or HideActiveBanner removed it, a refresh
    // cannot bring up the invitation. A joined friend, new earnings or the gift still can appear.
    if (_activeBannerType == ReferralBannerType::None) canShowInviteFriendsBanner = false;
    UpdateActiveBanner();
}

void ReferralSystem::OnUIStateChanged(UIStateBase* newState) {
    if (!newState ||
        std::find(_statesToUpdateData.begin(), _statesToUpdateData.end(), newState) == _statesToUpdateData.end())
        return;
    const auto now = Server::SynchedTimeUtcNow();
    if (now - _lastUpdateTime < std::chrono::duration<double>(kDataRefreshIntervalSeconds)) return;
    // Stamped before the request, so quick switching between the listed states does not ask again
    // while an answer is awaited.
    _lastUpdateTime = now;
    if (auto* server = Server::Instance()) server->TryUpdateData();
}

// ---- the banner

void ReferralSystem::UpdateActiveBanner() {
    if (!IsFeatureActive()) {
        _activeBannerType = _isReferredSuccessfully ? ReferralBannerType::WelcomeGift : ReferralBannerType::None;
        OnBannerChanged.Raise(_activeBannerType);
        return;
    }
    // The invitation is only the starting choice; the chain below overrides it in order of
    // priority. Going from 2 friends and 1.00 to 3 friends and 1.50 gives ReferralJoined, not
    // Earnings, which needs a gain of at least one whole cent.
    ReferralBannerType banner =
        CanInviteFriends() && canShowInviteFriendsBanner ? ReferralBannerType::InviteFriends : ReferralBannerType::None;
    if (_isReferredSuccessfully)
        banner = ReferralBannerType::WelcomeGift;
    else if (ReferralJoinedAfterLastSession())
        banner = ReferralBannerType::ReferralJoined;
    else if (Cents(_currentReferralData) - Cents(_lastSessionReferralData) >= 1)
        banner = ReferralBannerType::Earnings;
    _activeBannerType = banner;

    // Before _isInitialized the choice is provisional and must not touch the counter. Showing the
    // invitation stores invite_frequency and restarts the countdown; any other result writes back
    // this run's own value, undoing a restart made earlier in the run.
    if (!_wasHidden && _isInitialized) {
        if (auto* storage = StorageSystem::Instance()) {
            storage->storedSessionsToShowInviteBanner.SetValue(
                banner == ReferralBannerType::InviteFriends ? GetInviteFrequency() : lastSessionToShowInviteBanner);
        }
    }
    OnBannerChanged.Raise(_activeBannerType);
}

// Setting _wasHidden keeps UpdateActiveBanner from writing the session counter, but not from
// choosing a banner again.
void ReferralSystem::HideActiveBanner() {
    _activeBannerType = ReferralBannerType::None;
    _wasHidden = true;
    OnBannerChanged.Raise(_activeBannerType);
}

void ReferralSystem::HideActiveBannerAfter(double seconds) { StartRoutine(HideBannerAfter(seconds)); }

// Hides whatever banner is active when the wait ends, even if it changed meanwhile.
engine::Routine ReferralSystem::HideBannerAfter(double seconds) {
    co_await engine::WaitSeconds(seconds);
    HideActiveBanner();
}

// ---- figures

bool ReferralSystem::IsFeatureActive() const { return _currentRawReferralData && _currentRawReferralData->enabled; }

std::int32_t ReferralSystem::GetInviteFrequency() const {
    return _currentRawReferralData.value_or(Defaults()).invite_frequency;
}

std::int32_t ReferralSystem::GetMaximumFriendsCount() const {
    return _currentRawReferralData.value_or(Defaults()).max_friends;
}

std::int32_t ReferralSystem::GetWelcomeGiftAmount() const {
    return _currentRawReferralData.value_or(Defaults()).coins_gift;
}

float ReferralSystem::GetEarningsPercentage() const {
    return _currentRawReferralData.value_or(Defaults()).pct_earnings;
}

std::int32_t ReferralSystem::GetCashoutsNeededForReward() const {
    return _currentRawReferralData.value_or(Defaults()).cashouts_to_unlock_revenues;
}

float ReferralSystem::GetTotalEarnings() const { return static_cast<float>(Cents(_currentReferralData)) / 100.0f; }

// Negative when the current total is below the baseline.
float ReferralSystem::GetLatestReferalEarnings() const {
    return static_cast<float>(Cents(_currentReferralData) - Cents(_lastSessionReferralData)) / 100.0f;
}

bool ReferralSystem::IsFeatureUnlocked() const {
    if (!IsFeatureActive()) return false;
    auto* cashout = CashoutController::Instance();
    const std::int32_t payouts = cashout ? cashout->PayoutCount() : 0;
    // IsFeatureActive has ensured that the record exists. With a threshold of 1, 0 payouts stay
    // locked and 1 unlocks; a missing controller counts as 0 payouts.
    return payouts >= _currentRawReferralData->cashouts_to_unlock_invites;
}

bool ReferralSystem::CanInviteFriends() const {
    // Strictly below the maximum: with max_friends at 5, the fifth friend closes the invitations.
    return IsFeatureUnlocked() && GetCurrentFriendsCount() < GetMaximumFriendsCount();
}

bool ReferralSystem::ReferralJoinedAfterLastSession() const {
    return _currentReferralData.size() > _lastSessionReferralData.size();
}

// ---- the invite link

engine::Routine ReferralSystem::GetReferralLink(std::function<void(std::string)> onLinkGenerated) {
    if (!(IsFeatureActive() && CanInviteFriends())) {
        OnReferralLinkRequested.Raise(false);
        if (onLinkGenerated) onLinkGenerated(StoreLinkFromConfig());
        co_return;
    }
    StartGeneratingReferralLink();
    // Both ways out below raise false again; otherwise the buttons listening to this event would
    // stay disabled.
    OnReferralLinkRequested.Raise(true);
    if (!_linkGenerated) {
        // The time limit also ends the wait when there is no attribution system, since
        // StartGeneratingReferralLink then returns without asking.
        const engine::TaskStatus waited = co_await engine::Timeout(WaitForLink(), kLinkWaitSeconds);
        // The flag is checked besides the status, so a link that came in just as the time ran out
        // is still used.
        if (waited != engine::TaskStatus::Completed && !_linkGenerated) {
            Log("The attribution kit gave no invite link in time; the store link is handed out",
                LogSeverity::Warning);
            // A later call asks the kit again.
            _linkGenerating = false;
            OnReferralLinkRequested.Raise(false);
            if (onLinkGenerated) onLinkGenerated(FallbackLink());
            co_return;
        }
    }
    OnReferralLinkRequested.Raise(false);
    if (onLinkGenerated) onLinkGenerated(_inviteLink);
}

engine::Routine ReferralSystem::WaitForLink() {
    auto linkGenerated = [this] { return _linkGenerated; };
    co_await engine::WaitUntil(linkGenerated);
}

void ReferralSystem::StartGeneratingReferralLink() {
    // Allows one request at a time and none once a link exists, so the page and GetReferralLink
    // can both call this.
    if (_linkGenerating || _linkGenerated) return;
    auto* attribution = TR_AppsFlyerSystem::Instance();
    if (!attribution) return;
    _linkGenerating = true;
    auto self = engine::RefTo(this);
    attribution->GenerateInviteLink(
        _gameItemData,
        [self](const std::string& link, const std::optional<std::string>&) {
            if (auto* system = self.Get()) system->OnLinkAnswer(link);
        },
        kMediaSource, kCampaignName);
}

// Accepts an answer even after GetReferralLink has given up waiting. An empty answer settles on
// the fallback link, and the kit is not asked again.
void ReferralSystem::OnLinkAnswer(const std::string& link) {
    // The first link of the run stays.
    if (_linkGenerated) return;
    _linkGenerating = false;
    _inviteLink = link.empty() ? FallbackLink() : link;
    _linkGenerated = true;
    OnInviteLinkUpdated.Raise(_inviteLink);
}

std::string ReferralSystem::FallbackLink() const {
    // A known bundle id takes precedence over the remotely configured store link.
    if (!_gameItemData.bundle_id.empty()) return TR_AppsFlyerSystem::StorePageLink(_gameItemData.bundle_id);
    return StoreLinkFromConfig();
}

std::string ReferralSystem::StoreLinkFromConfig() {
    auto* config = TR_RemoteConfigSystem::Instance();
    return config ? config->share_store_link.value : std::string();
}

}  // namespace trelvik
