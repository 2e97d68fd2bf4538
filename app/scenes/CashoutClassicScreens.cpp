/*
 * Creates the nodes for the cashout popup, the choice between cash and charity, and two searchable
 * provider lists, and fills in the fields of the components on them. The screens are tied together
 * through one shared AppUIStates: each is bound to its own state when its canvas is made, and a
 * button that leads on holds the address of the target's state. Provider rows come from functions
 * stored in the list view, which can run long after Build has returned. The states must therefore
 * outlive the nodes, since plain pointers and references into them are kept.
 */
#include "app/scenes/CashoutClassicScreens.h"

#include <string>

#include "app/cashout/UIText_NextCashoutTimer.h"
#include "app/cashout/providers/UI_CashoutProviders.h"
#include "app/cashout/screen/UI_CashoutScreenViews.h"
#include "app/scenes/PayoutScreenParts.h"
#include "app/scenes/SceneRects.h"
#include "app/ui/backbutton/BackButtonObject.h"
#include "app/ui/behaviours/UIBehaviour.h"
#include "app/ui/elements/UIButton_Back.h"
#include "app/ui/elements/UIButton_OpenState.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace trelvik {

namespace {

using scene_rects::AddLabel;
using scene_rects::Box;
using scene_rects::Stretch;

using payout_screen_parts::kRowColor;

engine::Node* MakeStateCanvas(engine::World& world, const std::string& name, UIStateBase& state,
                              engine::Vector2 size) {
    return payout_screen_parts::StateCanvas(world, name, state, size);
}

engine::Node* MakeButton(engine::Node& parent, const std::string& name, engine::Vector2 anchor, engine::Vector2 size,
                         const std::string& key) {
    return payout_screen_parts::LabelledButton(parent, name, anchor, size, key);
}

void MakeCashoutPopup(engine::World& world, AppUIStates& states) {
    engine::Node* content = MakeStateCanvas(world, "CashoutPopup", states.cashoutPopup, {900, 900});
    content->AddComponent<CashoutPopupFunnelEvent>();
    AddLabel(*Box(*content, "Title", {0.5f, 0.85f}, {760, 100}), 52, "cashout_screen_title");
    engine::Node* cash = Box(*content, "Cash", {0.5f, 0.6f}, {600, 120});
    // The amount label is made without a text key and handed to the component on the same node,
    // which needs the reference to reach it.
    cash->AddComponent<UIText_Cashout>()._text = engine::RefTo(&AddLabel(*cash, 72));
    MakeButton(*content, "CashoutButton", {0.5f, 0.3f}, {560, 130}, "cash_out")->AddComponent<UI_CashoutButton>();
    MakeButton(*content, "HistoryButton", {0.5f, 0.12f}, {560, 110}, "history")
        ->AddComponent<UIButton_OpenState>()
        ._uiState = &states.transactions;
}

void MakeCashoutTypePopup(engine::World& world, AppUIStates& states) {
    engine::Node* content = MakeStateCanvas(world, "CashoutTypePopup", states.cashoutTypePopup, {900, 1000});
    content->AddComponent<CashoutTypePopupFunnelEvent>();
    AddLabel(*Box(*content, "Title", {0.5f, 0.85f}, {760, 100}), 52, "cashout_type_title");
    // One row per kind keeps the two buttons parallel. The donation flag and the list state must
    // agree with the pairs Build passes to MakeProvidersList: false with cashoutProviders, true
    // with charityProviders.
    const struct {
        const char* name;
        const char* key;
        bool donation;
        UIState* list;
        float y;
    } kinds[] = {{"CashButton", "cashout_type_cash", false, &states.cashoutProviders, 0.6f},
                 {"CharityButton", "cashout_type_charity", true, &states.charityProviders, 0.3f}};
    for (const auto& kind : kinds) {
        engine::Node* button = MakeButton(*content, kind.name, {0.5f, kind.y}, {700, 180}, kind.key);
        auto& open = button->AddComponent<UI_OpenCashoutDataButton>();
        open._stateCashoutData = &states.cashoutData;
        open._cashoutProvidersState = kind.list;
        open._isDonation = kind.donation;
        // The names line sits 0.1 below its button's anchor, so at 0.5 for cash and 0.2 for
        // charity. In a panel 1000 units high that is 100 units under the button's centre.
        engine::Node* names = Box(*content, std::string(kind.name) + "Providers", {0.5f, kind.y - 0.1f}, {700, 50});
        AddLabel(*names, 28);
        names->AddComponent<UI_ProvidersText>()._isDonation = kind.donation;
    }
}

UI_CashoutProvider* MakeProvider(engine::SceneObject* parent, AppUIStates& states) {
    engine::Node* element = parent->CreateChild("Provider");
    // Anchor and pivot both lie at the top left corner, so a position given to the row is an
    // offset from the top left of its parent. The size is fixed because the row does not stretch
    // with that parent.
    element->Rect().anchorMin = element->Rect().anchorMax = {0, 1};
    element->Rect().pivot = {0, 1};
    element->Rect().sizeDelta = {1000, 226};
    element->AddComponent<engine::Image>().color = kRowColor;
    auto& provider = element->AddComponent<UI_CashoutProvider>();
    // The button is a child covering the whole row, while the provider component stays on the row
    // itself. The logo and the texts hang under the button.
    engine::Node* button = Box(*element, "ProviderButton", {0.5f, 0.5f}, {1000, 226});
    button->AddComponent<engine::Image>().color = kRowColor;
    provider._button = engine::RefTo(&button->AddComponent<engine::Button>());
    provider._stateCashoutData = &states.cashoutData;
    provider._genericPopupState = &states.genericPopup;
    provider._authPaypalState = &states.paypalAuth;
    provider._cashoutPaypalState = &states.cashoutPaypal;
    engine::Node* logo = Box(*button, "Logo", {0.12f, 0.5f}, {160, 120});
    // The logo is left out of ray casts, so a tap on it falls through to the button's image behind
    // it.
    logo->AddComponent<engine::RawImage>().raycastTarget = false;
    provider._texture = engine::RefTo(&logo->AddComponent<UI_DownloadedTexture>());
    provider._providerNameText = engine::RefTo(&AddLabel(*Box(*button, "Name", {0.5f, 0.6f}, {500, 70}), 44));
    // The minimum and maximum labels take the same place under the name; showing both at once
    // would draw one over the other.
    provider._providerMinimumAmountText =
        engine::RefTo(&AddLabel(*Box(*button, "Minimum", {0.5f, 0.25f}, {500, 50}), 30));
    provider._providerMaximumAmountText =
        engine::RefTo(&AddLabel(*Box(*button, "Maximum", {0.5f, 0.25f}, {500, 50}), 30));
    return &provider;
}

engine::SceneObject* MakeComingSoon(engine::SceneObject* parent) {
    engine::Node* entry = parent->CreateChild("PaypalComingSoon");
    entry->Rect().anchorMin = entry->Rect().anchorMax = {0, 1};
    entry->Rect().pivot = {0, 1};
    entry->Rect().sizeDelta = {1000, 200};
    entry->AddComponent<engine::Image>().color = kRowColor;
    entry->AddComponent<engine::Button>();
    AddLabel(*Box(*entry, "Label", {0.5f, 0.5f}, {900, 120}), 36, "paypal_coming_soon");
    entry->AddComponent<UIButton_PaypalComingSoon>();
    return entry;
}

// Builds one list screen for either kind. The flag picks the title and is passed to the view, so
// it has to match the state given with it.
void MakeProvidersList(engine::World& world, AppUIStates& states, UIState& state, const std::string& name,
                       bool donation) {
    engine::Node* content = MakeStateCanvas(world, name, state, {0, 0});
    AddLabel(*Box(*content, "Title", {0.5f, 0.95f}, {700, 100}), 56,
             donation ? "cashout_type_charity" : "cashout_type_cash");
    engine::Node* search = Box(*content, "SearchInput", {0.5f, 0.88f}, {900, 110});
    search->AddComponent<engine::Image>().color = kRowColor;
    auto& field = search->AddComponent<engine::InputField>();
    engine::Node* placeholder = Box(*search, "Placeholder", {0.5f, 0.5f}, {860, 90});
    auto& placeholderText = AddLabel(*placeholder, 34);
    // This line takes the place of the search field, at the same anchor. The view receives it as a
    // whole node, whereas the placeholder is passed as a text component.
    engine::Node* disabled = Box(*content, "SearchDisabled", {0.5f, 0.88f}, {900, 60});
    AddLabel(*disabled, 30, "choose_provider");

    engine::Node* area = payout_screen_parts::VerticalList(*content, "Providers", 0.82f);
    auto& view = area->AddComponent<UI_CashoutProvidersRecyclerView>();
    // The states are captured by reference and used whenever the view asks for a new row. The
    // coming-soon row needs no state, so its function captures nothing.
    view._elementTemplate = [&states](engine::SceneObject* parent) { return MakeProvider(parent, states); };
    view._comingSoonTemplate = [](engine::SceneObject* parent) { return MakeComingSoon(parent); };
    view._donation = donation;
    view._searchInputField = engine::RefTo(&field);
    view._searchPlaceholder = engine::RefTo(&placeholderText);
    view._searchDisabledText = disabled->SelfRef();
}

}  // namespace

// The four calls depend on the world and the states alone, not on one another's results. Nothing
// here checks for an earlier call, so calling it again would repeat the construction on the same
// states.
void CashoutClassicScreens::Build(engine::World& world, AppUIStates& states) {
    MakeCashoutPopup(world, states);
    MakeCashoutTypePopup(world, states);
    MakeProvidersList(world, states, states.cashoutProviders, "CashoutProvidersScreen", false);
    MakeProvidersList(world, states, states.charityProviders, "CharityProvidersScreen", true);
}

}  // namespace trelvik
