/*
 * Lays out the profile screen and the navigation-bar button that opens it. Build puts the
 * controller on the canvas node before it creates the views, then adds the rows from top to bottom
 * and gives the controller the FAQ node at the end. Components that decide whether a row is shown
 * sit on a parent node, so they don't depend on the row being active. Both entry points use the
 * same profile state, which links the home button to the screen.
 */
#include "app/scenes/ProfileScreen.h"

#include <string>

#include "app/scenes/NavigationBarButton.h"
#include "app/scenes/ScenePalette.h"
#include "app/scenes/ScenePopups.h"
#include "app/scenes/SceneRects.h"
#include "app/trust/UI_ConsentManagementButton.h"
#include "app/trust/UI_ProfileConsentForm.h"
#include "app/trust/help/HelpButtons.h"
#include "app/trust/profile/UI_ProfileController.h"
#include "app/trust/support/SupportButtons.h"
#include "app/ui/elements/UIButton_OpenState.h"
#include "app/ui/elements/UI_DisplayTrelvikUserId.h"
#include "app/ui/localization/LocalizedText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace trelvik {

namespace {

using scene_rects::AddLabel;
using scene_rects::Box;
using scene_rects::Stretch;

using scene_palette::kBackground;
using scene_palette::kButtonColor;
using scene_palette::kPanelColor;
// Shared by the rows and the consent form, so the consent button, centred in the form, has exactly
// the form's size.
constexpr engine::Vector2 kRowSize{860, 120};

// A row button of the screen with its translated label.
engine::Node* MakeRowButton(engine::Node& parent, const std::string& name, float y, const std::string& key,
                            engine::Color color = kPanelColor) {
    // The `y` is a fraction of the parent's height. Neighbouring rows in Build are 0.08 apart: on
    // a content 1920 high that is 153.6, which leaves 33.6 between rows of 120. Below a height of
    // 1500 they would overlap. The tap action is left to the caller.
    engine::Node* node = Box(parent, name, {0.5f, y}, kRowSize);
    node->AddComponent<engine::Image>().color = color;
    node->AddComponent<engine::Button>();
    engine::Node* label = node->CreateChild("Label");
    Stretch(*label);
    AddLabel(*label, 40, key);
    return node;
}

// The user id as a button that copies it, with the note that says so.
void MakeUserIdButton(engine::Node& content) {
    engine::Node* node = Box(content, "UserIdButton", {0.5f, 0.755f}, {860, 80});
    node->AddComponent<engine::Image>().color = kBackground;
    node->AddComponent<engine::Button>();
    engine::Node* label = node->CreateChild("Label");
    Stretch(*label);
    // Gets no key, because the component added next has its own key and supplies the text with the
    // user's id.
    AddLabel(*label, 32);
    label->AddComponent<UI_DisplayTrelvikUserId>()._localizationKey = "profile_user_id";
    engine::Node* note = Box(content, "CopiedNote", {0.5f, 0.725f}, {400, 50});
    auto& group = note->AddComponent<engine::CanvasGroup>();
    // The note is made invisible through its alpha and stays active, so UIButton_UserId can bring
    // it up through the group. Without the next line the unseen note could still take taps.
    group.alpha = 0;
    group.blocksRaycasts = false;
    AddLabel(*note, 28, "copied");
    node->AddComponent<UIButton_UserId>()._copiedNote = engine::RefTo(&group);
}

// Shown only while the user gets the consent kit's flow: the way to its
// detailed layer.
void MakeConsentForm(engine::Node& content) {
    engine::Node* form = Box(content, "ProfileConsentForm", {0.5f, 0.14f}, kRowSize);
    engine::Node* button = MakeRowButton(*form, "ConsentManagementButton", 0.5f, "profile_consent_settings");
    button->AddComponent<UI_ConsentManagementButton>();
    // Goes on the parent once the button exists, so the form can be shown or hidden together with
    // its button.
    form->AddComponent<UI_ProfileConsentForm>();
}

}  // namespace

engine::Node* ProfileScreen::Build(engine::World& world, AppUIStates& states) {
    engine::Node* canvasNode = world.CreateObject("ProfileScreen");
    auto& canvas = canvasNode->AddComponent<engine::Canvas>();
    canvasNode->AddComponent<engine::GraphicRaycaster>();
    engine::Node* content = canvasNode->CreateChild("Content");
    Stretch(*content);
    // Created as the content's first child so that it is drawn behind everything added later.
    engine::Node* background = content->CreateChild("Background");
    Stretch(*background);
    background->AddComponent<engine::Image>().color = kBackground;
    // First, so that the views below find their screen when they are made.
    auto& controller = canvasNode->AddComponent<UI_ProfileController>();
    // The controller lives on the canvas node, above the content it is given, so hiding that
    // content leaves the controller itself active.
    controller._activeState = &states.profile;
    controller._uiStateData = UIStateData(content, &canvas);

    AddLabel(*Box(*content, "Title", {0.5f, 0.93f}, {700, 120}), 64, "profile_title");
    scene_popups::AddCloseButton(*content);

    // AddLabel returns the text component; Object() leads back to its node, so the component that
    // fills in the name sits beside the text it writes to.
    AddLabel(*Box(*content, "UserName", {0.5f, 0.85f}, {900, 90}), 52)
        .Object()
        .AddComponent<UI_ProfileUserNameText>();
    AddLabel(*Box(*content, "UserInfo", {0.5f, 0.8f}, {900, 70}), 36)
        .Object()
        .AddComponent<UI_ProfileUserInfoText>();
    MakeUserIdButton(*content);

    auto& profileData = MakeRowButton(*content, "ProfileDataButton", 0.65f, "profile_data_button")
                            ->AddComponent<UI_ProfileDataButton>();
    // The button receives two states, the data screen's and the popup's. Both are set here because
    // the component has no other source for them in this layout.
    profileData._profileDataState = &states.profileData;
    profileData._profileDataPopupState = &states.profileDataPopup;
    MakeRowButton(*content, "MaximizeEarningsButton", 0.57f, "profile_maximize_earnings")
        ->AddComponent<UI_ProfileMaximizeEarningsButton>();
    // The language picker, opened from here.
    MakeRowButton(*content, "LanguageButton", 0.49f, "profile_language")
        ->AddComponent<UIButton_OpenState>()
        ._uiState = &states.language;

    // The support entry, when "support_data" offers it on the profile.
    engine::Node* support = MakeRowButton(*content, "SupportButton", 0.33f, "profile_support");
    support->AddComponent<UIButton_ContactSupport>();
    // Sits on the content and not on the button: a component on the button would be switched off
    // together with it and could not bring it back.
    content->AddComponent<UI_ProfileSupportView>()._supportButton = support->SelfRef();
    // The FAQ page, unless the remote configuration hides it.
    engine::Node* faq = MakeRowButton(*content, "FAQButton", 0.25f, "faq");
    faq->AddComponent<UI_FAQButton>();
    // Placed on the content for the same reason as the support view. It takes a list, so further
    // nodes that belong to the FAQ can be hidden along with the button.
    content->AddComponent<UI_FAQButtonEnabler>()._faqButtonElements = {faq->SelfRef()};
    MakeConsentForm(*content);

    // Set last because the FAQ row doesn't exist yet when the controller is made.
    controller._faq = faq->SelfRef();
    return canvasNode;
}

engine::Node* ProfileScreen::AddHomeButton(engine::Node& homeContent, AppUIStates& states) {
    // The bar has to be in the home content before this call. If none is found, the button is
    // placed in the home content itself, and its anchor then means 75% of that node's width and
    // half its height.
    engine::Node* bar = homeContent.Find("NavigationBar");
    engine::Node* node = MakeNavigationBarButton(bar ? *bar : homeContent, "ProfileButton", {0.75f, 0.5f},
                                                 states.profile, "icon_nav_profile", kPanelColor);
    // The same state drives the button's highlight and its tap, so the icon lights up for the
    // screen it opens.
    node->AddComponent<UIButton_OpenState>()._uiState = &states.profile;
    return node;
}

}  // namespace trelvik
