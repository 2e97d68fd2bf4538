/*
 * Decides from stored values, remote configuration and the earnings total whether a rating or
 * tell-a-friend popup opens, and routes a star choice to its next screen. A completed cashout
 * tries the store rate popup first; the tell-a-friend check follows at once when none was shown,
 * otherwise a frame after it closes. The source remembered in _ratePopupSource later picks the
 * branch for a high rating, so it has to be set before the user can tap a star. The remaining code
 * opens links in a browser tab, with the system's opener as the fallback.
 */
#include "app/trust/AppRateSystem.h"

#include <algorithm>
#include <climits>

#include "app/cashout/CashoutController.h"
#include "app/core/analytics/TR_AnalyticsSystem.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/core/remoteconfig/TR_RemoteConfigSystem.h"
#include "app/core/storage/StorageSystem.h"
#include "app/ui/TR_UISystem.h"
#include "app/ui/generic/PopupUtilities.h"
#include "app/ui/states/UIStateBase.h"
#include "engine/platform/PlatformBridge.h"
#include "kits/KitRegistry.h"

namespace trelvik {

namespace {

bool TrustpilotEnabled() {
    auto* config = TR_RemoteConfigSystem::Instance();
    return config && config->trustpilot_rating_enabled.value;
}

// The member pointer picks which stored flag is read. Missing storage reads as false, the same as
// "not reviewed yet".
bool Flag(StoredBool StorageSystem::*item) {
    auto* storage = StorageSystem::Instance();
    return storage && (storage->*item).Value();
}

void SetFlag(StoredBool StorageSystem::*item) {
    if (auto* storage = StorageSystem::Instance()) (storage->*item).SetValue(true);
}

// The whole currency units of a total in cents, as the last value stored.
int WholeUnits(long long cents) {
    // The division drops the cents, so 2599 gives 25. The clamp comes before the cast because a
    // long long total may not fit an int.
    return static_cast<int>(std::clamp<long long>(cents / 100, INT_MIN, INT_MAX));
}

// Whether the thresholds give a prompt for the current total.
bool ThresholdReached(const std::vector<int>& thresholds, StoredInt StorageSystem::*last, long long& totalCents) {
    auto* storage = StorageSystem::Instance();
    if (!storage) return false;
    // With thresholds 10, 25 and 50 and a last value of 10, the next one is 25, reached from 2500
    // cents on.
    const int threshold = AppRateSystem::NextThreshold(thresholds, (storage->*last).Value());
    auto* controller = CashoutController::Instance();
    totalCents = controller ? controller->TotalEarningsInCents() : 0;
    // Zero means no threshold is left and needs its own test, since a total of 0 cents would pass
    // the comparison. The threshold is widened before the multiplication so that a large one
    // cannot overflow int.
    return threshold != 0 && totalCents >= static_cast<long long>(threshold) * 100;
}

std::vector<int> ConfigList(RCListInt TR_RemoteConfigSystem::*item) {
    auto* config = TR_RemoteConfigSystem::Instance();
    // An empty list matches no threshold and no payout count, so a missing configuration shows no
    // prompt.
    return config ? (config->*item).value : std::vector<int>{};
}

const char* SourceName(RatePopupSource source) {
    switch (source) {
        case RatePopupSource::Unknown: return "Unknown";
        case RatePopupSource::AfterCashout: return "AfterCashout";
        case RatePopupSource::FromProfile: return "FromProfile";
        case RatePopupSource::AfterMoneySent: return "AfterMoneySent";
    }
    return "Unknown";
}

}  // namespace

// Cuts out the part between the scheme and the first slash, question mark or hash, then strips
// user info and port: u@h:80 gives h. Text without a scheme is read from its start.
std::string AppRateSystem::LinkHost(const std::string& url) {
    auto start = url.find("://");
    start = start == std::string::npos ? 0 : start + 3;
    const auto end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // The last @ ends the user info, so an earlier one inside it does not leak into the result.
    if (const auto at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    // A bracketed host contains colons itself, so it must be handled before the port is cut at the
    // first colon. Without a closing bracket the length wraps to 0 and the result is empty.
    if (!authority.empty() && authority.front() == '[') return authority.substr(0, authority.find(']') + 1);
    return authority.substr(0, authority.find(':'));
}

void AppRateSystem::OnEnable() {
    Singleton<AppRateSystem>::OnEnable();
    if (_onCashoutCompleted)
        _cashoutCompleted = _onCashoutCompleted->SubscribeScoped([this] { OnCashoutCompleted(); });
}

void AppRateSystem::OnDisable() {
    _cashoutCompleted.Reset();
    Singleton<AppRateSystem>::OnDisable();
}

// The list is taken by value because it is sorted here; the configured order does not matter.
// upper_bound looks for a strictly greater value, so with 10, 25 and 50 a last value of 25 gives
// 50.
int AppRateSystem::NextThreshold(std::vector<int> thresholds, int lastStored) {
    std::sort(thresholds.begin(), thresholds.end());
    auto next = std::upper_bound(thresholds.begin(), thresholds.end(), lastStored);
    return next == thresholds.end() ? 0 : *next;
}

bool AppRateSystem::ShouldShowRateAppPopup(long long& totalCents) const {
    totalCents = 0;
    if (Flag(&StorageSystem::storedWasAppReviewed)) return false;
    return ThresholdReached(ConfigList(&TR_RemoteConfigSystem::rate_popup_cashouts),
                            &StorageSystem::storedLastCashedOutRatePopup, totalCents);
}

bool AppRateSystem::ShouldShowRateAppPopupForTrustpilot(long long& totalCents) const {
    totalCents = 0;
    // Trustpilot has its own reviewed flag and last stored value, so its prompts advance
    // independently of the store prompts.
    if (!TrustpilotEnabled() || Flag(&StorageSystem::storedWasAppReviewedInTrustpilot)) return false;
    return ThresholdReached(ConfigList(&TR_RemoteConfigSystem::trustpilot_popup_cashouts),
                            &StorageSystem::storedLastCashedOutTrustpilotPopup, totalCents);
}

void AppRateSystem::OnCashoutCompleted() {
    _ratePopupSource = RatePopupSource::AfterCashout;
    // The popup may close after this object is gone, so the callback holds a Ref and looks the
    // object up again.
    auto self = engine::RefTo(this);
    const bool shown = TryShowRateAppPopup([self] {
        if (auto* live = self.Get()) live->OnRateAppPopupClosed();
    });
    if (!shown) ShowTellAFriendPopupIfPossible();
}

bool AppRateSystem::TryShowRateAppPopup(std::function<void()> onClose) {
    long long totalCents = 0;
    if (!ShouldShowRateAppPopup(totalCents)) return false;
    // Stored before the popup opens, and as the total rather than the threshold. With 10, 20 and
    // 50, a first prompt at 3500 cents stores 35, so 20 is skipped and 50 comes next.
    if (auto* storage = StorageSystem::Instance()) storage->storedLastCashedOutRatePopup.SetValue(WholeUnits(totalCents));
    AppRatingLogger::Log([totalCents] { return "Showing the rate popup at " + std::to_string(totalCents) + " cents"; });
    if (onClose)
        PopupUtilities::ShowWithCallback(_ratePopupState, std::move(onClose));
    else
        Open(_ratePopupState);
    return true;
}

void AppRateSystem::OnRateAppPopupClosed() {
    _ratePopupSource = RatePopupSource::Unknown;
    // Waiting a frame opens the next popup outside the call that is closing this one.
    StartRoutine(TellAFriendOnNextFrame(engine::RefTo(this)));
}

engine::Routine AppRateSystem::TellAFriendOnNextFrame(engine::Ref<AppRateSystem> self) {
    co_await engine::NextFrame();
    if (auto* live = self.Get()) live->ShowTellAFriendPopupIfPossible();
}

engine::Routine AppRateSystem::ShowTrustpilotRatePopup(RatePopupSource source) {
    long long totalCents = 0;
    if (!ShouldShowRateAppPopupForTrustpilot(totalCents)) co_return;
    if (auto* storage = StorageSystem::Instance())
        storage->storedLastCashedOutTrustpilotPopup.SetValue(WholeUnits(totalCents));
    _ratePopupSource = source;
    // The routine ends only when the popup has closed, so a caller that awaits it can go on with
    // the next screen.
    co_await PopupUtilities::ShowAndWait(_trustpilotRatePopupState);
}

// Several pending payouts count as one: two successful and three pending give 3.
int AppRateSystem::TellAFriendCount(const std::vector<Response_Payout>& payouts) {
    const auto successes = std::count_if(payouts.begin(), payouts.end(),
                                         [](const Response_Payout& payout) { return payout.status == "success"; });
    const bool pending = std::any_of(payouts.begin(), payouts.end(),
                                     [](const Response_Payout& payout) { return payout.status == "pending"; });
    return static_cast<int>(successes) + (pending ? 1 : 0);
}

void AppRateSystem::ShowTellAFriendPopupIfPossible() {
    std::vector<Response_Payout> payouts;
    auto* controller = CashoutController::Instance();
    // The controller's list wins even when it is empty; the stored copy serves only while there is
    // no controller or no list.
    if (controller && controller->Payouts())
        payouts = *controller->Payouts();
    else if (auto* storage = StorageSystem::Instance())
        payouts = storage->storedPayouts.Value().payouts;
    const int count = TellAFriendCount(payouts);
    const auto counts = ConfigList(&TR_RemoteConfigSystem::notify_popup_invite_friends_payouts);
    // The count must equal a configured value. With 1 and 5 configured, 3 payouts show nothing.
    if (std::find(counts.begin(), counts.end(), count) == counts.end()) return;
    AppRatingLogger::Log([count] { return "Showing the tell-a-friend popup at " + std::to_string(count) + " payouts"; });
    Open(_tellAFriendPopup);
}

void AppRateSystem::OnAppReviewStars(int stars, bool isStoreReview) {
    if (auto* analytics = TR_AnalyticsSystem::Instance()) analytics->LogReviewEvent(stars, isStoreReview);
    OnPressRateStars.Raise(stars);
    // Three stars still lead to the low-rating screen and four continue the flow. The rate popup
    // is left before the low-rating screen opens.
    if (stars > LOW_RATING_THRESHOLD) {
        ContinueReviewFlowBySource();
        return;
    }
    GoBack();
    Open(_lowRatingTargetUIState);
}

void AppRateSystem::ContinueReviewFlowBySource() {
    AppRatingLogger::Log([source = _ratePopupSource] { return std::string("Review flow from ") + SourceName(source); });
    // The native review goes back by itself when it finishes, so only the branches that skip it
    // call GoBack here.
    switch (_ratePopupSource) {
        case RatePopupSource::Unknown:
            AppRatingLogger::Log([] { return std::string("Unknown rate popup source, opening native review"); },
                                 LogSeverity::Warning);
            OpenNativeStoreReview();
            return;
        case RatePopupSource::AfterCashout:
            if (!Flag(&StorageSystem::storedWasAppReviewed)) OpenNativeStoreReview();
            return;
        case RatePopupSource::FromProfile:
            // The form is offered from the profile only once the store review is done and the
            // Trustpilot one is not; until then the store review comes first.
            if (TrustpilotEnabled() && Flag(&StorageSystem::storedWasAppReviewed) &&
                !Flag(&StorageSystem::storedWasAppReviewedInTrustpilot)) {
                GoBack();
                Open(_trustpilotFormPopup);
            } else {
                OpenNativeStoreReview();
            }
            return;
        case RatePopupSource::AfterMoneySent:
            GoBack();
            if (TrustpilotEnabled()) Open(_trustpilotFormPopup);
            return;
    }
}

bool AppRateSystem::IsNativeStoreReviewRunning() const {
    // The handle stays set after the routine has ended, so having one is not enough and the
    // scheduler is asked.
    return _nativeReview && GetWorld().Routines().IsRunning(*_nativeReview);
}

void AppRateSystem::OpenNativeStoreReview() {
    // A second tap while the request is still pending must not start another review or go back
    // twice.
    if (IsNativeStoreReviewRunning()) return;
    _nativeReview = StartRoutine(NativeStoreReview(engine::RefTo(this)));
}

engine::Routine AppRateSystem::NativeStoreReview(engine::Ref<AppRateSystem> self) {
    auto reviews = kits::Registry::Reviews();
    auto request = reviews->RequestReviewFlow();
    if (!request) {
        AppRatingLogger::Log([] { return std::string("No review flow request, opening the store"); },
                             LogSeverity::Warning);
        if (auto* live = self.Get()) live->FinishNativeStoreReview(true);
        co_return;
    }
    std::function<bool()> done = [request] { return request->IsDone(); };
    co_await engine::WaitUntil(done);
    // The wait can span many frames, in which the object may be destroyed, so it is looked up
    // again before use.
    auto* live = self.Get();
    if (!live) co_return;
    if (auto info = request->Result()) {
        reviews->LaunchReviewFlow(*info);
        // Runs straight after the launch, so the stored flag records that the review flow was
        // started, not that a rating was given.
        live->FinishNativeStoreReview(false);
    } else {
        AppRatingLogger::Log([] { return std::string("The review flow request failed, opening the store"); },
                             LogSeverity::Warning);
        live->FinishNativeStoreReview(true);
    }
}

void AppRateSystem::FinishNativeStoreReview(bool openStore) {
    // An empty address skips only the opening; the flag and the step back follow on every path.
    if (openStore && !_storeUrlAndroid.empty()) engine::PlatformBridge::Instance().OpenUrl(_storeUrlAndroid);
    SetFlag(&StorageSystem::storedWasAppReviewed);
    GoBack();
}

void AppRateSystem::OpenRatePopup(RatePopupSource source) {
    _ratePopupSource = source;
    Open(_ratePopupState);
}

void AppRateSystem::OpenStoreUrlFallback() {
    const std::string& url = _storeUrlIOS.empty() ? _storeUrlAndroid : _storeUrlIOS;
    if (!url.empty()) engine::PlatformBridge::Instance().OpenUrl(url);
}

bool AppRateSystem::IsCustomTabsAvailable() {
    // Checked first, so the tab service is not asked at all without an activity.
    if (!engine::PlatformBridge::Instance().HasCurrentActivity()) return false;
    try {
        return !engine::BrowserTabs::Instance().GetPackageName().empty();
    } catch (const engine::PlatformError&) {
        return false;
    }
}

std::optional<engine::PendingIntent> AppRateSystem::CreateSharePendingIntent(const std::string& url) {
    try {
        engine::ShareIntent intent{"android.intent.action.SEND", url, "text/plain"};
        return engine::BrowserTabs::Instance().GetActivity(0, std::move(intent), kSharePendingIntentFlags);
    } catch (const engine::PlatformError&) {
        // A failure costs only the share action; the tab still opens without it.
        return std::nullopt;
    }
}

void AppRateSystem::OpenCustomTab(const std::string& url) {
    auto& phone = engine::PlatformBridge::Instance();
    // The log line below gets this host instead of the full link, which may be personal.
    const std::string host = LinkHost(url);
    if (!IsCustomTabsAvailable()) {
        AppRatingLogger::Log([] { return std::string("Chrome Custom Tabs not available, using regular browser"); },
                             LogSeverity::Warning);
        phone.OpenUrl(url);
        return;
    }
    try {
        engine::CustomTabLaunch launch;
        launch.url = url;
        // The inner try limits a bad colour to a warning. Without it the error would leave the tab
        // setup and the link would not open in the tab.
        try {
            launch.toolbarColor = engine::BrowserTabs::ParseColor(toolbarColor);
        } catch (const engine::PlatformError& e) {
            AppRatingLogger::Log([message = std::string(e.what())] { return "Failed to set toolbar color: " + message; },
                                 LogSeverity::Warning);
        }
        launch.showTitle = showTitle;
        launch.urlBarHidingEnabled = false;
        if (auto share = CreateSharePendingIntent(url)) {
            launch.shareState = 1;
            launch.shareIntent = std::move(*share);
        }
        // The activity may have gone since the availability check, so it is tested again right
        // before the launch.
        if (!phone.HasCurrentActivity()) throw engine::PlatformError("no current activity");
        engine::BrowserTabs::Instance().LaunchUrl(std::move(launch));
        AppRatingLogger::Log([host] { return "Successfully opened Custom Tab: " + host; });
    } catch (const std::exception& e) {
        AppRatingLogger::Log(
            [message = std::string(e.what())] { return "Failed to open Custom Tab: " + message; },
            LogSeverity::Error);
        phone.OpenUrl(url);
    }
}

void AppRateSystem::OpenTrustPilotAsCustomTab() {
    if (!_trustpilotUrl.empty()) OpenCustomTab(_trustpilotUrl);
}

void AppRateSystem::GoBack() {
    if (auto* ui = TR_UISystem::Instance()) ui->OnBack();
}

void AppRateSystem::Open(UIStateBase* state) {
    // Screens are optional designer data: an unset one opens nothing, so callers pass their
    // pointers unchecked.
    if (state) state->Activate(false);
}

}  // namespace trelvik
