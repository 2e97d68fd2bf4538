/*
 * Gives the text its key at once when localization is ready, and otherwise waits for
 * OnSystemInitialized with a subscription that ends itself when it fires.
 */
#include "app/ui/conditional/UI_ConditionalLocalizedText.h"

#include "app/core/localization/LocalizationSystem.h"

namespace trelvik {

void UI_ConditionalLocalizedText::UpdateView() {
    if (!AllConditionsMet()) return;
    auto* localization = LocalizationSystem::Instance();
    if (localization && localization->IsInitialized()) {
        ApplyKey();
        return;
    }
    // UpdateView runs on each condition change, so a wait already under way must not be started
    // again.
    if (!localization || _isSubscribed) return;
    _localizationInitialized = localization->OnSystemInitialized.SubscribeScoped([this] {
        _localizationInitialized.Reset();
        _isSubscribed = false;
        ApplyKey();
    });
    _isSubscribed = true;
}

void UI_ConditionalLocalizedText::ApplyKey() {
    if (auto* text = Component()) text->SetLocalizationKey(_keyWhenConditionMet);
}

void UI_ConditionalLocalizedText::OnDestroy() {
    UI_BaseConditionalUI<LocalizedText>::OnDestroy();
    // The waiting handler captures this, so it has to go with the component.
    _localizationInitialized.Reset();
    _isSubscribed = false;
}

}  // namespace trelvik
