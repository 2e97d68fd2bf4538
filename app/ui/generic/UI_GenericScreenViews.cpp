/*
 * Fills the generic screen from the record its state holds. Text views choose their words through
 * ScreenText, other views show or hide their elements on activation, and the buttons subscribe
 * once in Awake and drop the subscription in OnDestroy. Data is looked up through DataOf at each
 * use, so a replaced record takes effect at the next activation or click without subscribing
 * again.
 */
#include "app/ui/generic/UI_GenericScreenViews.h"

#include <optional>
#include <string>

#include "app/core/lifecycle/ActionExtensions.h"
#include "app/core/localization/LocalizationSystem.h"
#include "app/ui/generic/ContactUsLocation.h"
#include "app/ui/generic/GenericViewSupport.h"
#include "app/ui/generic/UIGenericScreenState.h"

namespace trelvik {

namespace {
const GenericScreenOpenData* DataOf(const IUIBehaviourComponent& view) {
    auto* state = ViewState<UIGenericScreenState>(view);
    return state ? &state->Data : nullptr;
}

// The first rule that applies wins. An override of "Hello" is shown untranslated, and a set but
// empty override blanks the text even when hasText is true; only an unset override lets the key be
// translated.
std::string ScreenText(const std::optional<std::string>& override, bool hasText, const std::string& key) {
    if (override) return *override;
    if (hasText) return LocalizationSystem::Localize(key, TextCase::Capitalized);
    return {};
}

void Show(const engine::Ref<engine::Node>& node, bool shown) {
    if (auto* live = node.Get()) live->SetActive(shown);
}
}  // namespace

void UI_GenericScreenTitleText::UpdateView() {
    if (const auto* data = DataOf(*this)) {
        const auto& description = data->genericScreenData;
        SetText(ScreenText(data->overrideTitleText, description.hasTitle, description.titleKey));
    }
}

void UI_GenericScreenInfoText::UpdateView() {
    if (const auto* data = DataOf(*this)) {
        const auto& description = data->genericScreenData;
        SetText(ScreenText(data->overrideInfoText, description.hasInfoText, description.infoKey));
    }
}

void UI_GenericScreenMainButtonText::UpdateView() {
    if (const auto* data = DataOf(*this)) {
        const auto& description = data->genericScreenData;
        SetText(ScreenText(data->overrideMainButtonText, description.hasMainButton, description.mainButtonTextKey));
    }
}

void UI_GenericScreenMainButtonView::Awake() {
    ComplexComponent::Awake();
    // The listeners are bound to the button once, while the record is read inside the click, so a
    // click runs the action of the record shown at that time and not of the one present at Awake.
    _listeners.Add(
        _button.Get(), [] { PlayButtonSound("default_button_sound"); },
        [this] {
            if (const auto* data = DataOf(*this)) {
                // A copy: the action may open another message, which replaces the record.
                auto action = data->clickMainButtonAction;
                ActionExtensions::Fire(action);
            }
        });
}

void UI_GenericScreenMainButtonView::OnDestroy() {
    UIBehaviourComponent::OnDestroy();
    // The click handler captures this component, so it must not stay subscribed once the component
    // is destroyed.
    _listeners.Remove();
}

void UI_GenericScreenMainButtonView::Activate() {
    UIBehaviourComponent::Activate();
    const auto* data = DataOf(*this);
    if (!data) return;
    // Set to true as well as false, since an earlier record may have hidden the button on this
    // shared screen.
    if (auto* button = _button.Get()) button->Object().SetActive(data->genericScreenData.hasMainButton);
}

void UI_GenericScreenSecondaryButtonText::UpdateView() {
    // An unset text clears the label, so the words of an earlier record do not remain.
    if (const auto* data = DataOf(*this)) SetText(data->overrideSecondaryButtonText.value_or(""));
}

void UI_GenericScreenSecondaryButtonView::Awake() {
    ComplexComponent::Awake();
    if (auto* button = _button.Get())
        _click = button->onClick.SubscribeScoped([this] {
            if (const auto* data = DataOf(*this)) {
                // Copied for the same reason as the main action: running it may replace the record
                // that holds it.
                auto action = data->clickSecondaryButtonAction;
                ActionExtensions::Fire(action);
            }
        });
}

void UI_GenericScreenSecondaryButtonView::OnDestroy() {
    UIBehaviourComponent::OnDestroy();
    // Ends the subscription whose handler captures this component.
    _click.Reset();
}

void UI_GenericScreenSecondaryButtonView::Activate() {
    UIBehaviourComponent::Activate();
    const auto* data = DataOf(*this);
    if (!data) return;
    // Unset and empty both hide the button, so it never appears without a label: "Later" shows it,
    // while "" or no value hides it.
    bool shown = data->overrideSecondaryButtonText && !data->overrideSecondaryButtonText->empty();
    if (auto* button = _button.Get()) button->Object().SetActive(shown);
}

void UI_GenericScreenSupportButtonView::Activate() {
    UIBehaviourComponent::Activate();
    if (const auto* data = DataOf(*this)) Show(_supportButton, data->genericScreenData.hasSupportButton);
}

void UI_GenericScreenCancelButtonView::Activate() {
    UIBehaviourComponent::Activate();
    if (const auto* data = DataOf(*this)) Show(_cancelButton, data->genericScreenData.hasCancelButton);
}

void UI_GenericScreenImage::Activate() {
    UIBehaviourComponent::Activate();
    const auto* data = DataOf(*this);
    auto* image = _image.Get();
    if (!data || !image) return;
    // Sprite and size are written together on every activation, so the new sprite is not drawn at
    // the size of the previous record's icon.
    image->sprite = data->genericScreenData.iconSprite;
    image->Object().Rect().sizeDelta = data->genericScreenData.iconSize;
}

void UI_GenericScreenContactUsLocationButton::Awake() {
    ComplexComponent::Awake();
    // No designer field holds this button; it is looked up through the component itself, and
    // without one nothing is subscribed.
    if (auto* button = _button.Get(*this))
        _click = button->onClick.SubscribeScoped([this] {
            // The location is shared and not kept per screen, so each click overwrites the one
            // recorded before.
            if (const auto* data = DataOf(*this)) ContactUsLocation::location = data->genericScreenData.id;
        });
}

void UI_GenericScreenContactUsLocationButton::OnDestroy() {
    UIBehaviourComponent::OnDestroy();
    _click.Reset();
}

}  // namespace trelvik
