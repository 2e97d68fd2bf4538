/*
 * Fills in the designer data of the app's UI states: the screen name of the states listed here,
 * and the flags of those that must open at once or treat a tap beside them in a set way. The
 * states are plain members of one object, already built under their state names (such as
 * "LoadingState") when the constructor body runs. Code that gets the object through Of shares
 * these same instances, so a flag changed later is changed for every user of that state.
 */
#include "app/scenes/AppUIStates.h"

namespace trelvik {

// The body runs after the members' own initializers, so a value set here replaces the default of
// the state's class, and a flag not set here keeps that default.
AppUIStates::AppUIStates(engine::World& /*world*/) {
    loading.openInstant = true;
    loading._screenName = "loading";

    home._screenName = "home";

    genericScreen._screenName = "generic_screen";
    genericPopup._screenName = "generic_popup";
    genericModalPopup._screenName = "generic_modal_popup";
    // Both generic popups are of the same class; besides their names, this flag is the only
    // setting here that tells them apart.
    genericModalPopup._canClickFader = false;
    quitPopup._screenName = "quit_popup";
    language._screenName = "language";
    termsAndConditions._screenName = "terms_and_conditions";
    consentDeclineConfirmation._screenName = "consent_decline_confirmation";
    eventBannerPopup._screenName = "event_banner_popup";

    tutorial._screenName = "tutorial";
    highlightTutorialPopup._screenName = "highlight_tutorial";

    installGame._screenName = "install_game";
    trust._screenName = "trust";
    notificationPrePrompt0._screenName = "notification_preprompt_0";
    notificationPrePrompt1._screenName = "notification_preprompt_1";
    ingameLoading._screenName = "ingame_loading";
    ingameLoading._canClickFader = false;
    // Only this overlay and the loading screen are set to open instantly.
    ingameLoading.openInstant = true;
    profileData._screenName = "profile_data";
    profileDataPopup._screenName = "profile_data_popup";
    profileDataPopup._canClickFader = false;
    transferRequestedPopup._screenName = "transfer_requested_popup";
    transferRequestedPopup._canClickFader = false;
    tremendousRequestedPopup._screenName = "tremendous_requested_popup";
    tremendousRequestedPopup._canClickFader = false;
    voucherRedeemPopup._screenName = "voucher_redeem_popup";
    // A tap beside it uses the voucher later.
    voucherRedeemPopup._canClickFader = true;
    providerOption._screenName = "provider_option_popup";
    cashoutData._screenName = "cashout_data";
    paypalAuth._screenName = "paypal_auth";
    cashoutPaypal._screenName = "cashout_paypal";
    coinRewardPopup._screenName = "coin_reward_popup";
    offerwallCompletedOffers._screenName = "offerwall_completed_offers_popup";
    offerwallCompletedOffers._canClickFader = false;
    // Unlike the in-game loading overlay, the fader flag is left at its default, as a tap beside
    // this popup gives the opening up.
    offerwallLoading._screenName = "offerwall_loading";
    tasks._screenName = "tasks";
    // The screen name can't be derived from the member or state name: supportData, built as
    // "SupportDataState", is "support" here.
    supportData._screenName = "support";
    supportSuccessPopup._screenName = "support_success_popup";
    helpPopup._screenName = "help_popup";
    supportErrorScreen._screenName = "support_error";

    identityValidation._screenName = "identity_validation";
    verificationSupport._screenName = "verification_support";
    transactions._screenName = "transactions";
    transactionDetails._screenName = "transaction_details";
    // One name serves both layouts, whether the redemption is drawn as a screen or as a popup.
    redeemDetails._screenName = "redeem_details";
    sponsoredRedeemPopup._screenName = "sponsored_redeem_popup";
    congratulationsPopup._screenName = "congratulations_popup";
    congratulationsPopup._canClickFader = false;
    transactionFailPopup._screenName = "transaction_fail_popup";
    cashoutPopup._screenName = "cashout_popup";
    cashoutTypePopup._screenName = "cashout_type_popup";
    cashoutProviders._screenName = "cashout_providers";
    charityProviders._screenName = "charity_providers";

    referralPage._screenName = "referral_page";
    ratePopup._screenName = "rate_popup";
    trustpilotRatePopup._screenName = "trustpilot_rate_popup";
    lowRatingPopup._screenName = "low_rating_popup";
    trustpilotFormPopup._screenName = "trustpilot_form_popup";
    tellAFriendPopup._screenName = "tell_a_friend_popup";

    profile._screenName = "profile";
    questionnaire._screenName = "questionnaire";
    feedbackPopup._screenName = "feedback_popup";
    feedbackPopup._canClickFader = false;
}

}  // namespace trelvik
