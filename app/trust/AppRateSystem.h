#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/core/lifecycle/GenericEvent.h"
#include "app/core/lifecycle/Singleton.h"
#include "app/records/backend/Response_Payout.h"
#include "engine/events/Event.h"
#include "engine/platform/BrowserTabs.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"

namespace trelvik {

class UIStateBase;

// Where a rate prompt was asked for.
enum class RatePopupSource { Unknown = 0, AfterCashout = 1, FromProfile = 2, AfterMoneySent = 3 };

// Decides when the rating prompts are due and runs the review flows: the
// store rate popup after the cashouts that reach the next threshold of
// "rate_popup_cashouts", the Trustpilot rate popup after a settled payout
// (thresholds of "trustpilot_popup_cashouts"), the tell-a-friend popup after
// a cashout, and what each star choice leads to (the store's in-app review,
// the Trustpilot form, the low-rating screen).
//
// Money is compared in whole cents: a threshold of N is reached by a total of
// N * 100 cents, and the last value stored is the whole currency units of the
// total that showed a prompt.
class AppRateSystem : public Singleton<AppRateSystem> {
public:
    // Ratings up to this many stars open the low-rating screen.
    static constexpr int LOW_RATING_THRESHOLD = 3;
    // The seconds between a star's tap and its rating.
    static constexpr double kStarsDelaySeconds = 0.3;

    // ---- designer data
    UIStateBase* _ratePopupState = nullptr;
    UIStateBase* _tellAFriendPopup = nullptr;
    UIStateBase* _trustpilotRatePopupState = nullptr;
    UIStateBase* _lowRatingTargetUIState = nullptr;
    UIStateBase* _trustpilotFormPopup = nullptr;
    // Raised when a cashout's final popup has closed; followed while enabled.
    SimpleEvent* _onCashoutCompleted = nullptr;
    std::string _storeUrlAndroid;
    std::string _storeUrlIOS;
    std::string _trustpilotUrl;
    // The browser tab's toolbar ("#RRGGBB" or "#AARRGGBB") and title.
    std::string toolbarColor = "#667eea";
    bool showTitle = true;

    // Raised with the stars of each rating.
    engine::Event<int> OnPressRateStars;

    RatePopupSource LastRatePopupSource() const { return _ratePopupSource; }

    // ---- prompts after money
    void OnCashoutCompleted();
    // Shows the store rate popup when it is due, storing the total that
    // showed it; onClose runs when the popup closes. Whether it was shown.
    bool TryShowRateAppPopup(std::function<void()> onClose = nullptr);
    // Whether the store (or the Trustpilot) prompt is due; totalCents gets
    // the total earnings in cents (0 when the answer is no before reading it).
    bool ShouldShowRateAppPopup(long long& totalCents) const;
    bool ShouldShowRateAppPopupForTrustpilot(long long& totalCents) const;
    // The Trustpilot rate popup for the source when it is due, waiting until
    // it closes; ends at once otherwise.
    engine::Routine ShowTrustpilotRatePopup(RatePopupSource source);
    // The tell-a-friend popup when the number of payouts (the successful
    // ones, and one more for any pending) is one of
    // "notify_popup_invite_friends_payouts".
    void ShowTellAFriendPopupIfPossible();
    // The close action of the store rate popup after a cashout.
    void OnRateAppPopupClosed();
    // The payout count the tell-a-friend popup is shown for.
    static int TellAFriendCount(const std::vector<Response_Payout>& payouts);

    // ---- the review flow
    void OnAppReviewStars(int stars, bool isStoreReview);
    void ContinueReviewFlowBySource();
    // The store's in-app review (one at a time); the store address when the
    // service gives no request or the request fails.
    void OpenNativeStoreReview();
    bool IsNativeStoreReviewRunning() const;
    // The store rate popup for the source (the profile's rate button).
    void OpenRatePopup(RatePopupSource source);
    // The store address: the iOS one when set, else the Android one.
    void OpenStoreUrlFallback();

    // ---- the browser tab
    // The share action's flags: immutable, and updating a pending intent made before.
    static constexpr int kSharePendingIntentFlags =
        engine::BrowserTabs::FLAG_IMMUTABLE | engine::BrowserTabs::FLAG_UPDATE_CURRENT;
    // The URL in the in-app browser tab (toolbar colour, title, share
    // action), else with the system's URL opener. Only the URL's host is logged.
    void OpenCustomTab(const std::string& url);
    void OpenTrustPilotAsCustomTab();
    // The host of a URL: of a personal link, the only part that is logged.
    static std::string LinkHost(const std::string& url);
    // A browser on the phone offers the tab service.
    static bool IsCustomTabsAvailable();
    // The share action's pending intent for the URL; none when it cannot be made.
    static std::optional<engine::PendingIntent> CreateSharePendingIntent(const std::string& url);

    // The first threshold above the last stored value, 0 when none.
    static int NextThreshold(std::vector<int> thresholds, int lastStored);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static engine::Routine NativeStoreReview(engine::Ref<AppRateSystem> self);
    static engine::Routine TellAFriendOnNextFrame(engine::Ref<AppRateSystem> self);
    void FinishNativeStoreReview(bool openStore);
    static void GoBack();
    static void Open(UIStateBase* state);

    RatePopupSource _ratePopupSource = RatePopupSource::Unknown;
    engine::ScopedSubscription _cashoutCompleted;
    std::optional<engine::RoutineHandle> _nativeReview;
};

}  // namespace trelvik
