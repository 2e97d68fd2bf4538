/*
 * Fills the parts of the popup from the open data held by its state. The views keep no copy: they
 * go through DataOf at each update, activation or click, so they follow whatever message the state
 * holds at that moment. When DataOf gives null, they leave their elements as they are.
 */
#include "app/ui/generic/UI_GenericPopupViews.h"

#include "app/core/lifecycle/ActionExtensions.h"
#include "app/core/localization/LocalizationSystem.h"
#include "app/ui/generic/GenericViewSupport.h"
#include "app/ui/generic/UIGenericPopupState.h"

namespace trelvik {

namespace {
// The pointer leads into the state's own data, so it must not be relied on after a callback that
// may open another message.
const GenericPopupOpenData* DataOf(const IUIBehaviourComponent& view) {
    auto* state = ViewState<UIGenericPopupState>(view);
    return state ? &state->Data : nullptr;
}
}  // namespace

void UI_GenericPopupTitleText::UpdateView() {
    const auto* data = DataOf(*this);
    if (!data) return;
    SetText(LocalizationSystem::Localize(data->genericScreenData.titleKey, TextCase::AsIs));
}

void UI_GenericPopupText::UpdateView() {
    const auto* data = DataOf(*this);
    if (!data) return;
    // Set on every update, so an override does not outlive its message: after one with size 30, a
    // message without an override returns to 42.
    if (auto* label = Component()) label->fontSize = data->overrideFontSize.value_or(kDefaultFontSize);
    const auto& description = data->genericScreenData;
    if (!data->overrideInfoText.empty())
        SetText(data->overrideInfoText);
    else if (description.hasInfoText)
        SetText(LocalizationSystem::Localize(description.infoKey, TextCase::AsIs));
    else
        SetText("");
}

// The button derives from a button element and not from UIBehaviourComponent, so it keeps the link
// to its behaviour itself.
void UI_GenericPopupButton::SetUIBehaviour(UIBehaviour* behaviour) {
    _uiBehaviour = engine::RefTo(behaviour);
}

void UI_GenericPopupButton::Activate() {
    const auto* data = DataOf(*this);
    if (!data) return;
    if (auto* label = Component2())
        label->SetText(LocalizationSystem::Localize(data->genericScreenData.buttonKey, TextCase::Capitalized));
}

void UI_GenericPopupButton::OnButtonClick() {
    if (const auto* data = DataOf(*this)) {
        // A copy: the action may open another message, which replaces the data.
        auto action = data->onClickMainButton;
        ActionExtensions::Fire(action);
    }
}

void UI_GenericPopupIcon::Activate() {
    UIBehaviourComponent::Activate();
    const auto* data = DataOf(*this);
    if (!data) return;
    const auto& icon = data->genericScreenData.genericPopupIcon;
    // Switched both ways, because the popup is shared and the previous message may have left the
    // node hidden or shown.
    if (auto* node = _icon.Get()) node->SetActive(icon.has_value());
    if (!icon) return;
    if (auto* image = _image.Get()) {
        image->sprite = icon->sprite;
        image->Object().Rect().sizeDelta = icon->iconSize;
    }
}

void UI_CancelButtonView::Activate() {
    UIBehaviourComponent::Activate();
    const auto* data = DataOf(*this);
    if (!data) return;
    if (auto* node = _cancelButton.Get()) node->SetActive(data->genericScreenData.displayCancelButton);
}

}  // namespace trelvik
