/*
 * Builds the rating prompts out of nodes and components and joins them through the shared
 * AppUIStates. Build makes the popups on canvases tied to those states, while AddSystem creates
 * the rate system and gives it the addresses of the same states, so the system needs no node of
 * any popup. Inside a popup the parts are wired by refs: the stars to their picker, the form's
 * fields to the form controller and the send button. Since addresses are kept, the states object
 * has to outlive what is built here.
 */
#include "app/scenes/RatingScreens.h"

#include <string>

#include "app/cashout/inputs/UI_EmailInput.h"
#include "app/cashout/inputs/UI_ProfileInputs.h"
#include "app/ui/forms/UI_TextInput.h"
#include "app/scenes/AppEventAssets.h"
#include "app/scenes/FormFieldViews.h"
#include "app/scenes/ScenePalette.h"
#include "app/scenes/PayoutScreenParts.h"
#include "app/scenes/SceneRects.h"
#include "app/scenes/TellAFriendPopup.h"
#include "app/trust/AppRateSystem.h"
#include "app/trust/rating/RateUsController.h"
#include "app/trust/rating/UI_OpenTrustPilotCustomTabsButton.h"
#include "app/ui/forms/UI_FormController.h"
#include "engine/ui/InputField.h"
#include "app/ui/elements/UIButton_Back.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace trelvik {

namespace {

using scene_rects::AddLabel;
using scene_rects::Box;

constexpr const char* kStarSprite = "icon_star";
constexpr const char* kStarSelectedSprite = "icon_star_selected";

// The star row (five star buttons) and the single rate button in their place.
void AddStarPicker(engine::Node& content, bool isStoreReview) {
    // The picker sits on the outer node, with the star row and the single button as separate
    // children, so one of them can be hidden without touching the node that carries the
    // controller.
    engine::Node* pickerNode = Box(content, "RateUs", {0.5f, 0.35f}, {800, 300});
    auto& picker = pickerNode->AddComponent<RateUsController>();
    picker._isStoreReview = isStoreReview;
    engine::Node* row = Box(*pickerNode, "Stars", {0.5f, 0.5f}, {800, 160});
    picker._androidContainer = row->SelfRef();
    for (int stars = 1; stars <= 5; ++stars) {
        // The anchors run 0.1, 0.3, 0.5, 0.7, 0.9. In the 800 wide row the third star is centred
        // at 400, and neighbours 160 apart leave a gap of 20 between the 140 wide stars.
        engine::Node* star =
            Box(*row, "Star" + std::to_string(stars), {0.1f + 0.2f * static_cast<float>(stars - 1), 0.5f}, {140, 140});
        // The same sprite goes to the button as its default below; the two must agree for the
        // row's first view to match an unselected star.
        star->AddComponent<engine::Image>().sprite = kStarSprite;
        star->AddComponent<engine::Button>();
        auto& button = star->AddComponent<UI_RateButton>();
        button._stars = stars;
        button._defaultSprite = kStarSprite;
        button._selectedSprite = kStarSelectedSprite;
        // Star and picker are linked both ways. Pushing in loop order keeps the list ascending:
        // index 0 holds the button with _stars 1, index 4 the one with 5.
        button._controller = engine::RefTo(&picker);
        picker._rateButtons.push_back(engine::RefTo(&button));
    }
    // Centred on the same point as the star row, so the two overlap if both containers show.
    engine::Node* single = Box(*pickerNode, "SingleRate", {0.5f, 0.5f}, {600, 140});
    picker._iosContainer = single->SelfRef();
    payout_screen_parts::LabelledButton(*single, "RateButton", {0.5f, 0.5f}, {560, 130}, "rate_popup_button")
        ->AddComponent<UI_RateButton_iOS>();
}

// The two rate popups differ only in state, object name, text keys and the review flag. The keys
// are put together from the prefix: "rate_popup" gives "rate_popup_title" and "rate_popup_text",
// so a new prefix needs both translations.
void MakeRatePopup(engine::World& world, UIStateBase& state, const std::string& name, const std::string& prefix,
                   bool isStoreReview) {
    engine::Node* content = payout_screen_parts::StateCanvas(world, name, state, {900, 900});
    AddLabel(*Box(*content, "Title", {0.5f, 0.82f}, {760, 100}), 52, prefix + "_title");
    AddLabel(*Box(*content, "Info", {0.5f, 0.64f}, {760, 140}), 34, prefix + "_text");
    AddStarPicker(*content, isStoreReview);
}

void MakeLowRatingPopup(engine::World& world, AppUIStates& states) {
    engine::Node* content =
        payout_screen_parts::StateCanvas(world, "LowRatingPopup", states.lowRatingPopup, {900, 800});
    AddLabel(*Box(*content, "Title", {0.5f, 0.8f}, {760, 100}), 52, "low_rating_title");
    AddLabel(*Box(*content, "Info", {0.5f, 0.52f}, {760, 220}), 34, "low_rating_text");
    // The anchors count from the panel's lower edge: on 800 the button is centred at 128 and
    // reaches up to 193, below the info text, which begins at 306.
    payout_screen_parts::LabelledButton(*content, "OkButton", {0.5f, 0.16f}, {500, 130}, "ok")
        ->AddComponent<UIButton_Back>();
}

// A text field of the form with its controller, which keeps nothing: what is
// typed for a review stays off the payout data.
template <typename TController>
TController& MakeReviewField(engine::Node& content, const std::string& name, float y, const std::string& labelKey,
                             engine::ContentType type) {
    // The y is a fraction of the panel's height. On the 1200 high form, 0.58 and 0.42 put the
    // centres at 696 and 504, which leaves 72 between two fields of 120.
    engine::Node* node = Box(content, name, {0.5f, y}, {800, 120});
    auto& field = node->AddComponent<engine::InputField>();
    auto& controller = node->AddComponent<TController>();
    controller._storesValue = false;
    auto& view = form_fields::WireFieldView<UI_TextInput>(*node, labelKey, scene_palette::kPanelColor,
                                                          scene_palette::kBackground, 360, -0.3f);
    view._inputField = engine::RefTo(&field);
    view._contentType = type;
    // Returned as the concrete type, because the send button takes the email and the name
    // controller each in a field of its own.
    return controller;
}

void MakeTrustpilotForm(engine::World& world, AppUIStates& states) {
    engine::Node* content =
        payout_screen_parts::StateCanvas(world, "TrustpilotFormPopup", states.trustpilotFormPopup, {960, 1200});
    content->AddComponent<TrustpilotFormController>();
    AddLabel(*Box(*content, "Title", {0.5f, 0.86f}, {800, 100}), 52, "trustpilot_form_title");
    AddLabel(*Box(*content, "Info", {0.5f, 0.74f}, {800, 120}), 34, "trustpilot_form_text");
    auto& email = MakeReviewField<UI_EmailInput>(*content, "EmailInput", 0.58f, "email_input",
                                                 engine::ContentType::EmailAddress);
    auto& name = MakeReviewField<UI_FullNameInput>(*content, "FullNameInput", 0.42f, "full_name_input",
                                                   engine::ContentType::Name);
    auto& form = content->AddComponent<UI_FormController>();
    // The form's list holds the common base type, so both refs are made as UI_InputController. A
    // further field has to be added here to belong to the form.
    form._inputs = {engine::RefTo<UI_InputController>(&email), engine::RefTo<UI_InputController>(&name)};
    auto& send = payout_screen_parts::LabelledButton(*content, "SendButton", {0.5f, 0.16f}, {640, 130},
                                                     "trustpilot_form_button")
                     ->AddComponent<UI_OpenTrustPilotCustomTabsButton>();
    // The button gets the form and also the very controllers the form lists, so both work on the
    // same two inputs.
    send._uiFormController = engine::RefTo(&form);
    send._uiEmailInput = engine::RefTo(&email);
    send._uiFullNameInput = engine::RefTo(&name);
    send._loadingState = &states.ingameLoading;
    send._errorDataState = &RatingScreens::TrustpilotErrorData();
}

}  // namespace

const GenericPopupDataState& RatingScreens::TrustpilotErrorData() {
    // A function-local static is made once, on the first call, and lives until the program ends;
    // the send button can therefore keep its address.
    static const GenericPopupDataState data{
        {"trustpilot_error_title", true, "trustpilot_error_text", "ok", false, std::nullopt}};
    return data;
}

void RatingScreens::Build(engine::World& world, AppUIStates& states) {
    MakeRatePopup(world, states.ratePopup, "RatePopup", "rate_popup", true);
    MakeRatePopup(world, states.trustpilotRatePopup, "TrustpilotRatePopup", "trustpilot_rate_popup", false);
    MakeLowRatingPopup(world, states);
    MakeTrustpilotForm(world, states);
    TellAFriendPopup::Build(world, states);
}

AppRateSystem& RatingScreens::AddSystem(engine::World& world, AppUIStates& states) {
    auto& rate = world.CreateObject("AppRateSystem")->AddComponent<AppRateSystem>();
    // These are the same state objects the popups were built with. A copy would be a different
    // state, to which no popup is tied.
    rate._ratePopupState = &states.ratePopup;
    rate._trustpilotRatePopupState = &states.trustpilotRatePopup;
    rate._lowRatingTargetUIState = &states.lowRatingPopup;
    rate._trustpilotFormPopup = &states.trustpilotFormPopup;
    rate._tellAFriendPopup = &states.tellAFriendPopup;
    rate._onCashoutCompleted = &AppEventAssets::Of(world).cashoutCompleted;
    rate._storeUrlAndroid = kStoreUrlAndroid;
    rate._trustpilotUrl = kTrustpilotUrl;
    return rate;
}

}  // namespace trelvik
