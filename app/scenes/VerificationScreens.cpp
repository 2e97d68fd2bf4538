/*
 * Builds the consent screen and the support popup as node trees, and creates the FaceTec object
 * that works with them. The link between the two is the shared AppUIStates: each canvas gets a
 * behaviour tied to one state, and FaceTec receives the addresses of the same states. Build and
 * AddSystem use nothing the other produces, so either may run first. As addresses are stored, the
 * AppUIStates object has to outlive the world's nodes.
 */
#include "app/scenes/VerificationScreens.h"

#include <string>

#include "app/cashout/FaceTec.h"
#include "app/cashout/UIVerificationButtons.h"
#include "app/cashout/UI_IdentityValidationController.h"
#include "app/scenes/ScenePalette.h"
#include "app/scenes/ScenePopups.h"
#include "app/scenes/SceneRects.h"
#include "app/trust/support/SupportButtons.h"
#include "app/ui/backbutton/BackButtonObject.h"
#include "app/ui/elements/UIButton_Back.h"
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
constexpr engine::Color kSecondaryColor{0.16f, 0.2f, 0.3f, 1};

// The behaviour sits on the canvas node while its state data points at the content node below it.
// The canvas node has to carry its engine::Canvas already, because the component is looked up here
// and not created; both callers pass the nodes that MakePopupFrame returned.
template <typename TBehaviour>
TBehaviour& AddBehaviour(engine::Node& canvas, engine::Node& content, UIStateBase& state) {
    auto& behaviour = canvas.AddComponent<TBehaviour>();
    behaviour._activeState = &state;
    behaviour._uiStateData = UIStateData(&content, canvas.GetComponent<engine::Canvas>());
    return behaviour;
}

// A button with its label; the label's text is the designer's.
template <typename TAction>
engine::Text& MakeButton(engine::Node& content, const std::string& name, float y, engine::Color color,
                         const std::string& text) {
    // TAction appears in no parameter, so it cannot be deduced and callers must name it; it is the
    // component that tells one button from another. The returned text is the caption, not the
    // button.
    engine::Node* button = Box(content, name, {0.5f, y}, {640, 130});
    button->AddComponent<engine::Image>().color = color;
    button->AddComponent<engine::Button>();
    button->AddComponent<TAction>();
    engine::Node* label = button->CreateChild("Label");
    Stretch(*label);
    auto& caption = AddLabel(*label, 44);
    caption.text = text;
    return caption;
}

// The consent screen, shown before the first check.
void MakeConsentScreen(engine::World& world, AppUIStates& states) {
    // The size of zero goes with the Stretch of the content below; the support popup has a fixed
    // size of 860 by 760 and does not stretch its content.
    const auto frame = scene_popups::MakePopupFrame(world, "IdentityValidationScreen", {0, 0}, kBackground);
    engine::Node* canvas = frame.canvas;
    engine::Node* content = frame.content;
    Stretch(*content);
    auto& controller = AddBehaviour<UI_IdentityValidationController>(*canvas, *content, states.identityValidation);
    auto& title = AddLabel(*Box(*content, "Title", {0.5f, 0.72f}, {900, 120}), 64);
    title.text = "Identity check";
    auto& info = AddLabel(*Box(*content, "Info", {0.5f, 0.55f}, {900, 300}), 40);
    info.text = "We check that you are a real person before your payout.";
    controller._title = engine::RefTo(&title);
    controller._info = engine::RefTo(&info);
    // Despite their names, _acceptButton and _declineButton refer to the caption texts that
    // MakeButton returns, as _title and _info refer to texts.
    controller._acceptButton =
        engine::RefTo(&MakeButton<UIButton_StartVerification>(*content, "AcceptButton", 0.26f, kButtonColor, "Start"));
    controller._declineButton = engine::RefTo(
        &MakeButton<UIButton_DeclineVerification>(*content, "DeclineButton", 0.16f, kSecondaryColor, "Not now"));
    // Find's result is used without a check, so the name has to stay equal to the one given to
    // MakeButton above.
    content->Find("DeclineButton")->AddComponent<BackButtonObject>();
}

// The offer of help after repeated failed checks.
void MakeSupportOffer(engine::World& world, AppUIStates& states) {
    const auto frame = scene_popups::MakePopupFrame(world, "VerificationSupportPopup", {860, 760}, kBackground);
    engine::Node* canvas = frame.canvas;
    engine::Node* content = frame.content;
    // The plain UIBehaviour is enough here: no controller rewrites the texts, and the labels get
    // their string keys as AddLabel's third argument.
    AddBehaviour<UIBehaviour>(*canvas, *content, states.verificationSupport);
    scene_popups::AddCloseButton(*content);
    AddLabel(*Box(*content, "Title", {0.5f, 0.75f}, {760, 110}), 52, "verification_support_title");
    AddLabel(*Box(*content, "Info", {0.5f, 0.57f}, {760, 150}), 38, "verification_support_info");
    // Back to the cashout for one more check.
    engine::Node* again = Box(*content, "TryAgainButton", {0.5f, 0.37f}, {600, 130});
    // Put together by hand because MakeButton fixes the width at 640 and writes a literal caption,
    // while these buttons are 600 wide and take a key.
    again->AddComponent<engine::Image>().color = kSecondaryColor;
    again->AddComponent<engine::Button>();
    again->AddComponent<UIButton_TryAgainVerificationSupport>();
    engine::Node* againLabel = again->CreateChild("Label");
    Stretch(*againLabel);
    AddLabel(*againLabel, 44, "retry");
    engine::Node* support = Box(*content, "SupportButton", {0.5f, 0.17f}, {600, 130});
    support->AddComponent<engine::Image>().color = kButtonColor;
    support->AddComponent<engine::Button>();
    support->AddComponent<UIButton_VerificationFailedSupportButton>();
    engine::Node* label = support->CreateChild("Label");
    Stretch(*label);
    AddLabel(*label, 44, "verification_support_button");
}

}  // namespace

void VerificationScreens::Build(engine::World& world, AppUIStates& states) {
    MakeConsentScreen(world, states);
    MakeSupportOffer(world, states);
}

FaceTec& VerificationScreens::AddSystem(engine::World& world, AppUIStates& states) {
    auto& faceTec = world.CreateObject("FaceTec")->AddComponent<FaceTec>();
    // The first and third states are the ones the two screens above are bound to; genericPopup has
    // no screen built here.
    faceTec._verificationState = &states.identityValidation;
    faceTec._genericPopupState = &states.genericPopup;
    faceTec._verificationSupportState = &states.verificationSupport;
    return faceTec;
}

}  // namespace trelvik
