/*
 * Builds the offer-wall section of the home content and two popups as node trees, then hands their
 * components the nodes and states they work on. Both popups go through PopupContent, which needs
 * the popup's behaviour to be on the canvas object already. Section also enlarges the home content
 * and creates the sorter there, so it is meant to run once per content and before other sections
 * join the sorter's list.
 */
#include "app/scenes/OfferwallScreens.h"

#include "app/earning/offerwall/TapjoyOfferwallSection.h"
#include "app/earning/offerwall/UI_OfferwallCompletedOffersPopup.h"
#include "app/earning/offerwall/UI_OfferwallShowContentButton.h"
#include "app/earning/sections/SectionSorter.h"
#include "app/scenes/SceneRects.h"
#include "app/ui/backbutton/BackButtonObject.h"
#include "app/ui/elements/UIButton_Back.h"
#include "app/ui/elements/UI_DownloadedTexture.h"
#include "app/ui/localization/LocalizedText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace trelvik {

namespace {

using scene_rects::Box;
using scene_rects::Label;
using scene_rects::TopBand;

constexpr float kSectionHeight = 180;
constexpr engine::Color kPanel{0.08f, 0.1f, 0.16f, 1};
constexpr engine::Color kSection{0.16f, 0.2f, 0.32f, 1};
constexpr engine::Color kButton{0.2f, 0.55f, 0.95f, 1};

// For texts that stay tied to one key: the label is not handed back. A text that changes at run
// time, such as RewardsCoins, is made with Label directly so that its reference can be kept.
void Localized(engine::Node& parent, const char* name, engine::Vector2 anchor, engine::Vector2 size, float fontSize,
               const char* key) {
    Label(parent, name, anchor, size, fontSize).Object().AddComponent<LocalizedText>()._localizationKey = key;
}

// The popup's canvas on the behaviour's object and its content panel.
engine::Node* PopupContent(UIBehaviour& behaviour, UIStateBase& state, engine::Vector2 size) {
    // The canvas joins the object the behaviour already lives on, so the caller adds the behaviour
    // first and its state and view data are filled in afterwards.
    engine::Node* canvas = &behaviour.Object();
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::GraphicRaycaster>();
    engine::Node* content = Box(*canvas, "Content", {0.5f, 0.5f}, size);
    content->AddComponent<engine::Image>().color = kPanel;
    behaviour._activeState = &state;
    // Looks up the canvas added above, so that step has to come first.
    behaviour._uiStateData = UIStateData(content, canvas->GetComponent<engine::Canvas>());
    return content;
}

}  // namespace

// 180 for the section plus 20 of margin gives 200, the same amount Section adds to the content's
// height.
float OfferwallScreens::Height() { return kSectionHeight + 20; }

// A second call on the same content would add another 200 to its height and a second sorter. The
// caller chooses `top`; nothing here checks that it keeps clear of other sections.
SectionSorter& OfferwallScreens::Section(engine::Node& scrolled, float top) {
    // The section's behaviour stays switched on while its container is
    // hidden, so it hears the refresh that shows it again.
    engine::Node* root = scrolled.CreateChild("TapjoyOfferwallSection");
    // The home content grows by the section.
    scrolled.Rect().sizeDelta.y += Height();
    // A sibling of root, not its child, which is what lets the container be switched off without
    // switching off the behaviour on root.
    engine::Node* container = scrolled.CreateChild("OfferwallSection");
    TopBand(*container, top, kSectionHeight);
    container->AddComponent<engine::Image>().color = kSection;
    container->AddComponent<engine::Button>();
    container->AddComponent<UI_OfferwallShowContentButton>()._providerId = TapjoyOfferwallSection::PROVIDER_ID;
    Localized(*container, "Title", {0.4f, 0.68f}, {760, 80}, 44, "offerwall_section_title");
    Localized(*container, "Info", {0.4f, 0.32f}, {760, 70}, 32, "offerwall_section_info");
    engine::Node* coins = Box(*container, "CoinsAnimationTarget", {0.88f, 0.5f}, {120, 120});
    auto& coinImage = coins->AddComponent<engine::Image>();
    coinImage.sprite = "coin";
    coinImage.raycastTarget = false;
    // Hidden from the start, yet the content has already grown by the section's full height, so
    // that room is reserved whether or not the section shows.
    container->SetActive(false);

    auto& section = root->AddComponent<TapjoyOfferwallSection>();
    section._container = container->SelfRef();
    section._coinsAnimationTarget = coins->SelfRef();

    // The home sections' sorter; the other sections join its list.
    auto& sorter = scrolled.AddComponent<SectionSorter>();
    // The list holds the section's address. The section lives on a child of the same scrolled node
    // that carries the sorter.
    sorter._sections.push_back(&section);
    // Read once both children exist. In a content that was empty before, root takes index 0 and
    // the container index 1, so the offset is 1; with three earlier children it would be 4.
    sorter._siblingIndexOffset = container->SiblingIndex();
    return sorter;
}

engine::Node* OfferwallScreens::CompletedOffersPopup(engine::World& world, AppUIStates& states) {
    engine::Node* canvas = world.CreateObject("OfferwallCompletedOffersPopup");
    // Added ahead of the content because PopupContent fills in this behaviour's state and view
    // data.
    auto& popup = canvas->AddComponent<UI_OfferwallCompletedOffersPopup>();
    engine::Node* content =
        PopupContent(popup, states.offerwallCompletedOffers, {900, 1100});
    Localized(*content, "Title", {0.5f, 0.88f}, {800, 100}, 56, "offerwall_completed_title");
    engine::Node* holder = Box(*content, "IconHolder", {0.5f, 0.64f}, {320, 320});
    // A RawImage instead of the Image used elsewhere here, as the offer's picture is a downloaded
    // texture and not a named sprite.
    holder->AddComponent<engine::RawImage>().raycastTarget = false;
    auto& icon = holder->AddComponent<UI_DownloadedTexture>();
    Localized(*content, "Info", {0.5f, 0.42f}, {800, 100}, 38, "offerwall_completed_info");
    auto& coins = Label(*content, "RewardsCoins", {0.5f, 0.3f}, {800, 110}, 64);

    engine::Node* collect = Box(*content, "CollectButton", {0.5f, 0.12f}, {560, 130});
    collect->AddComponent<engine::Image>().color = kButton;
    collect->AddComponent<engine::Button>();
    // Collecting is wired as going back, with the same two components as the loading popup's close
    // button. No crediting of coins is attached to the tap here.
    collect->AddComponent<UIButton_Back>();
    collect->AddComponent<BackButtonObject>();
    Localized(*collect, "Label", {0.5f, 0.5f}, {560, 130}, 44, "offerwall_completed_button");

    // The popup gets the holder node and the texture component on it as separate references, so it
    // can address the frame and the picture independently.
    popup._iconHolder = holder->SelfRef();
    popup._offerIcon = engine::RefTo(&icon);
    popup._rewardsCoins = engine::RefTo(&coins);
    return canvas;
}

engine::Node* OfferwallScreens::LoadingPopup(engine::World& world, AppUIStates& states) {
    engine::Node* canvas = world.CreateObject("OfferwallLoadingPopup");
    // The plain behaviour is enough here: the text has a fixed key and no other component needs
    // references to the popup's parts.
    auto& behaviour = canvas->AddComponent<UIBehaviour>();
    engine::Node* content = PopupContent(behaviour, states.offerwallLoading, {800, 500});
    engine::Node* spinner = Box(*content, "Spinner", {0.5f, 0.65f}, {120, 120});
    auto& spinnerImage = spinner->AddComponent<engine::Image>();
    spinnerImage.sprite = "loading_spinner";
    spinnerImage.raycastTarget = false;
    Localized(*content, "Text", {0.5f, 0.3f}, {700, 100}, 40, "offerwall_loading");
    engine::Node* close = Box(*content, "CloseButton", {0.92f, 0.92f}, {120, 120});
    close->AddComponent<engine::Image>().sprite = "icon_close";
    close->AddComponent<engine::Button>();
    close->AddComponent<UIButton_Back>();
    close->AddComponent<BackButtonObject>();
    return canvas;
}

}  // namespace trelvik
