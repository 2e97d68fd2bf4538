/*
 * Shows the Save and Cancel buttons by comparing the picker's selection with the stored language.
 * While the component is enabled, each value change of the input runs that comparison. Save writes
 * the selection to storage and then goes through Cancel, which refreshes the dropdown.
 */
#include "app/ui/localization/UI_LanguageController.h"

#include "app/core/sound/AudioSystem.h"
#include "app/core/storage/StorageSystem.h"

namespace trelvik {

void UI_LanguageController::Awake() {
    ComplexComponent::Awake();
    // _areButtonsVisible starts as true, so this first call gets past the no-change check and
    // really hides the buttons.
    SetButtonsVisible(false);
}

void UI_LanguageController::OnEnable() {
    if (auto* input = _languageInput.Get())
        _onValueChanged = input->OnValueChanged.SubscribeScoped([this] { OnLanguageChanged(); });
}

void UI_LanguageController::OnDisable() { _onValueChanged.Reset(); }

void UI_LanguageController::OnLanguageChanged() {
    auto* input = _languageInput.Get();
    auto* storage = StorageSystem::Instance();
    const auto selected = input ? input->SelectedLanguage() : std::nullopt;
    // Without a selection or storage there is nothing to save, so the buttons are hidden.
    SetButtonsVisible(selected && storage && *selected != storage->storedCurrentLanguage.Value());
}

void UI_LanguageController::SetButtonsVisible(bool visible) {
    if (visible == _areButtonsVisible) return;
    _areButtonsVisible = visible;
    for (auto* button : {_saveButton.Get(), _cancelButton.Get()})
        if (button) button->Object().SetActive(visible);
}

void UI_LanguageController::Save() {
    auto* input = _languageInput.Get();
    auto* storage = StorageSystem::Instance();
    const auto selected = input ? input->SelectedLanguage() : std::nullopt;
    if (selected && storage) {
        // The language is stored before the updated flag, so code that reacts to the flag already
        // reads the new language.
        storage->storedCurrentLanguage.SetValue(*selected);
        storage->storedCurrentLanguageUpdated.SetValue(true);
    }
    SetButtonsVisible(false);
    // Runs after the new language is stored, so the refresh does not undo the choice; it also
    // plays the button sound for Save.
    Cancel();
}

void UI_LanguageController::Cancel() {
    AudioSystem::Play("default_button_sound");
    if (auto* dropdown = _dropdownInput.Get()) dropdown->RefreshView();
}

}  // namespace trelvik
