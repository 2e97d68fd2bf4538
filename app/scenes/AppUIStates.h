#pragma once

#include <memory>

#include "app/cashout/CashoutStates.h"
#include "app/cashout/history/PayoutStates.h"
#include "app/earning/offerwall/OfferwallPopupState.h"
#include "app/earning/moneysafe/MoneySafeTexts.h"
#include "app/earning/referral/ReferralPageState.h"
#include "app/records/backend/Response_Payout.h"
#include "app/ui/generic/UIGenericPopupState.h"
#include "app/ui/generic/UIGenericScreenState.h"
#include "app/ui/states/UIState.h"
#include "app/ui/states/UIStatePopup.h"
#include "app/ui/support/UIStateSupportData.h"
#include "engine/scene/World.h"

namespace trelvik {

// The app's UI state assets with their designer flags, made once per run
// (world) and shared by the scenes' behaviours and the UI system.
class AppUIStates {
public:
    explicit AppUIStates(engine::World& world);
    static AppUIStates& Of(engine::World& world) { return world.GetService<AppUIStates>(); }

    // The loading screen: shown at once when the UI system starts.
    UIState loading{"LoadingState"};
    // The home screen: opened at the end of the start-up; opening it forward
    // clears the history.
    UIState home{"HomeState"};
    // The shared screen of the app-wide messages (no connection, server
    // error, ban, restricted...).
    UIGenericScreenState genericScreen{"GenericScreenState"};
    // The shared popup of short messages; a tap beside it closes it.
    UIGenericPopupState genericPopup{"GenericPopupState"};
    // The same for messages the user must answer: a tap beside it does nothing.
    UIGenericPopupState genericModalPopup{"GenericModalPopupState"};
    // The question the back key asks on the home screen: a generic popup of
    // its own, always opened with the quit description (quit, or close it).
    UIGenericPopupState quitPopup{"QuitPopupState"};
    // The language picker, opened from the profile screen.
    UIState language{"LanguageState"};
    // The app's own consent screens: the terms screen (the flow without the
    // consent kit, and its fallback) and the deny-confirmation screen.
    UIState termsAndConditions{"TermsAndConditionsState"};
    UIState consentDeclineConfirmation{"ConsentDeclineConfirmationState"};
    // The details of the event banner shown on the home screen.
    UIStatePopup eventBannerPopup{"EventBannerPopupState"};

    // The first-run tutorial's slides, opened over the loading screen.
    UIState tutorial{"TutorialState"};
    // The coach mark that lifts one element above the darkening; a tap
    // beside the element closes it.
    UIStatePopup highlightTutorialPopup{"HighlightTutorialPopupState"};

    // The install popup of one of the maker's games.
    UIStatePopup installGame{"InstallGameState"};

    // The first-run trust screen (ratings and reviews), opened over the
    // loading screen before the tutorial.
    UIState trust{"TrustState"};

    // The notifications pre-prompt, one per version.
    UIStatePopup notificationPrePrompt0{"NotificationPrePromptState0"};
    UIStatePopup notificationPrePrompt1{"NotificationPrePromptState1"};

    // The cashout process: the overlay while a verification or a request
    // runs (no tap beside it closes it), the profile data it asks for (a
    // screen without vouchers, a popup with them), the popups of a requested
    // payout, and the states the cashout screens open it from.
    UIStatePopup ingameLoading{"InGameLoadingState"};
    UIState profileData{"ProfileDataState"};
    UIStatePopup profileDataPopup{"ProfileDataPopupState"};
    UIGenericPopupState transferRequestedPopup{"TransferRequestedPopupState"};
    UIGenericPopupState tremendousRequestedPopup{"TremendousRequestedPopupState"};
    UIPayoutPopupState voucherRedeemPopup{"VoucherRedeemPopupState"};
    UIStateProviderOption providerOption{"ProviderOptionState"};
    UIStateCashoutData cashoutData{"CashoutDataState"};
    // The PayPal sign-in the layout without vouchers asks for first, the
    // cashout to the account signed in with.
    UIState paypalAuth{"PaypalAuthState"};
    UIState cashoutPaypal{"CashoutPaypalState"};

    // The popup that offers coins for a video, opened over the home screen.
    UIStatePopup coinRewardPopup{"CoinRewardPopupState"};
    // The popup of one kind of completed offer, and the popup shown while an
    // offer wall takes long to open (a tap beside it gives the opening up).
    OfferwallPopupState offerwallCompletedOffers{"OfferwallCompletedOffersPopupState"};
    UIStatePopup offerwallLoading{"OfferwallLoadingState"};
    // The task screen, opened from the home screen's navigation bar.
    UIState tasks{"TasksState"};
    // The money-safe screen (the safe system's UI state) and the reward
    // screen an opened safe leads to.
    UIState moneySafe{"MoneySafeState"};
    MoneySafeRewardState moneySafeReward{"MoneySafeRewardState"};
    // The cashout screen of the voucher layout (cash and voucher sections)
    // and a voucher vendor's options popup.
    UIState cashoutScreen{"CashoutScreenState"};
    UIStateProviderOptions providerOptions{"ProviderOptionsState"};
    // The support screen and the popup of a sent ticket.
    UIStateSupportData supportData{"SupportDataState"};
    UIGenericPopupState supportSuccessPopup{"SupportSuccessPopupState"};
    // The support error screen: a generic screen of its own, as the shared
    // one may be beneath it (the ban screen).
    UIGenericScreenState supportErrorScreen{"SupportErrorScreenState"};
    // The questions and answers of "help_texts".
    UIStatePopup helpPopup{"HelpPopupState"};

    // The identity verification: the consent screen before the first check
    // and the support offer after failed ones.
    UIState identityValidation{"IdentityValidationState"};
    UIStatePopup verificationSupport{"VerificationSupportState"};

    // The payout history (opened from the cashout screen), a payout's details
    // and its redemption (a screen in the classic layout, a popup in the
    // voucher layout), and the popups that announce how a payout ended.
    UIState transactions{"TransactionsState"};
    UIStatePayoutInfo transactionDetails{"TransactionDetailsState"};
    UIStatePayoutInfo redeemDetails{"RedeemDetailsState"};
    UIPayoutPopupState sponsoredRedeemPopup{"SponsoredRedeemPopupState"};
    UIPayoutPopupState congratulationsPopup{"CongratulationsPopupState"};
    UITransactionFailPopup transactionFailPopup{"TransactionFailPopupState"};

    // The layout without vouchers: the cashout popup, the choice of cash or
    // charity, and the provider list of each.
    UIStatePopup cashoutPopup{"CashoutPopupState"};
    UIStatePopup cashoutTypePopup{"CashoutTypePopupState"};
    UIState cashoutProviders{"CashoutProvidersState"};
    UIState charityProviders{"CharityProvidersState"};

    // The referral page with its two tabs, opened from the home screen's
    // referral section and from the tell-a-friend popup.
    ReferralPageState referralPage{"ReferralPageState"};
    // The rating prompts: the store rate popup and the Trustpilot rate popup
    // (each with its star picker), the popup after a low rating, the
    // Trustpilot form, and the invitation to tell friends after a cashout.
    UIStatePopup ratePopup{"RatePopupState"};
    UIStatePopup trustpilotRatePopup{"TrustpilotRatePopupState"};
    UIStatePopup lowRatingPopup{"LowRatingPopupState"};
    UIStatePopup trustpilotFormPopup{"TrustpilotFormPopupState"};
    UIStatePopup tellAFriendPopup{"TellAFriendPopupState"};

    // The profile screen, opened from the home screen's navigation bar; the
    // questions about one of the maker's games before its store page; the
    // forced feedback popup (a tap beside it does not close it).
    UIState profile{"ProfileState"};
    UIState questionnaire{"QuestionnaireState"};
    UIStatePopup feedbackPopup{"FeedbackPopupState"};
};

}  // namespace trelvik
