#include "app/scenes/AppUIStates.h"

namespace trelvik {

AppUIStates::AppUIStates(engine::World& /*world*/) {
    loading.openInstant = true;
    loading._screenName = "loading";

    home._screenName = "home";

    genericScreen._screenName = "generic_screen";
    genericPopup._screenName = "generic_popup";
    genericModalPopup._screenName = "generic_modal_popup";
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
}

}  // namespace trelvik
